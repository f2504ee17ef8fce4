#pragma once

// Shows Qt's own texts (the file dialogs, the progress window, the menus of
// the edit boxes) in Simplified Chinese, as the program's own texts are,
// whatever language the desktop is set to. Returns false when Qt's
// translations are not installed: those texts then stay in English.
bool installQtTranslations();

#pragma once

// Qt's own texts (the edit boxes' context menu, the standard buttons of the
// file and progress dialogs, the web view's menu) in Simplified Chinese,
// whatever the system's language, from the translations Qt ships. The
// program's own texts are written in Chinese and pass through no translation.
// Returns false when Qt's Chinese texts are not installed: Qt then speaks as
// it ships, and nothing else changes. Needs the application object.
bool loadQtChineseTranslations();

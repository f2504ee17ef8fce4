#pragma once

#include <QString>

// The folder the dialogs of import and export open in: the folder of the
// file last imported or exported, remembered across runs, while it is still
// there; else the documents folder, or the home folder where there is none.
QString wordFileFolder();

// Remembers the folder of `filePath` for the next dialog, in this run and
// the next ones.
void rememberWordFileFolder(const QString &filePath);

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A progress window for long work on the user-interface thread: the work
// runs in short pieces and reports after each one.
class ProgressDialog
{
public:
    virtual ~ProgressDialog() = default;
    // Shows how far the work is, from 0 to the maximum it was opened with,
    // and lets the program's windows repaint and the player press Cancel.
    virtual void setValue(int value) = 0;
    // True once the player cancelled.
    virtual bool wasCanceled() const = 0;
};

// The file dialogs and the progress window of the word files. The program
// reaches them through fileDialogs(); a test installs a stand-in with
// setFileDialogs() that answers with the files it was given.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // Asks for one or more existing files; empty when the player cancels.
    virtual QStringList chooseFilesToOpen(const QString &caption, const QString &folder,
                                          const QStringList &filters) = 0;
    // Asks where to save, starting at `suggestedPath` (a folder and a file
    // name); a name typed without extension gets `defaultSuffix`. Empty when
    // the player cancels.
    virtual QString chooseFileToSave(const QString &caption, const QString &suggestedPath,
                                     const QStringList &filters, const QString &defaultSuffix) = 0;
    // Opens a progress window with a Cancel button over every program window.
    virtual std::unique_ptr<ProgressDialog> openProgress(const QString &caption, const QString &label,
                                                         int maximum) = 0;
};

// The file dialogs in use. The program installs the Qt ones at start-up.
FileDialogs &fileDialogs();
// Installs `replacement` (not owned) and returns the previous one.
FileDialogs *setFileDialogs(FileDialogs *replacement);

#pragma once

#include "platform/filedialogs.h"

// Qt's file dialogs and QProgressDialog. Like the message boxes they have no
// owner window: every program window is blocked while they show.
class QtFileDialogs final : public FileDialogs
{
public:
    QStringList chooseFilesToOpen(const QString &caption, const QString &folder, const QStringList &filters) override;
    QString chooseFileToSave(const QString &caption, const QString &suggestedPath, const QStringList &filters,
                             const QString &defaultSuffix) override;
    std::unique_ptr<ProgressDialog> openProgress(const QString &caption, const QString &label, int maximum) override;
};

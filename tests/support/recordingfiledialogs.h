#pragma once

#include "platform/filedialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// Stands in for the file dialogs and the progress window in tests: records
// what each dialog was asked, answers from queues (cancelled when empty) and
// records every progress window with the values it showed; it can press
// Cancel once a progress value is reached.
class RecordingFileDialogs final : public FileDialogs
{
public:
    struct Request {
        QString caption;
        QString place; // the folder, or the suggested file of a save dialog
        QStringList filters;
        QString defaultSuffix;
    };
    struct Progress {
        QString caption;
        QString label;
        int maximum = 0;
        QList<int> values;
        bool cancelled = false;
        bool open = true;
    };

    RecordingFileDialogs();
    ~RecordingFileDialogs() override;

    QStringList chooseFilesToOpen(const QString &caption, const QString &folder, const QStringList &filters) override;
    QString chooseFileToSave(const QString &caption, const QString &suggestedPath, const QStringList &filters,
                             const QString &defaultSuffix) override;
    std::unique_ptr<ProgressDialog> openProgress(const QString &caption, const QString &label, int maximum) override;

    void answerOpen(const QStringList &paths) { m_openAnswers.enqueue(paths); }
    void answerSave(const QString &path) { m_saveAnswers.enqueue(path); }
    // Cancel is pressed once a progress window shows `value` or more.
    void cancelProgressAt(int value) { m_cancelAt = value; }

    QList<Request> openRequests;
    QList<Request> saveRequests;
    QList<Progress> progresses;

private:
    friend class RecordedProgress;
    QQueue<QStringList> m_openAnswers;
    QQueue<QString> m_saveAnswers;
    int m_cancelAt = -1;
    FileDialogs *m_previous = nullptr;
};

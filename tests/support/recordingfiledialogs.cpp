#include "tests/support/recordingfiledialogs.h"

class RecordedProgress final : public ProgressDialog
{
public:
    RecordedProgress(RecordingFileDialogs &dialogs, qsizetype index)
        : m_dialogs(dialogs)
        , m_index(index)
    {
    }
    // Marks the entry closed once the program drops the progress window.
    ~RecordedProgress() override { record().open = false; }

    void setValue(int value) override
    {
        record().values.append(value);
        // With cancelProgressAt(50), the values 10 and 49 are recorded uncancelled, while 50 or
        // more sets cancelled, which never resets. The default of -1 turns this off.
        if (m_dialogs.m_cancelAt >= 0 && value >= m_dialogs.m_cancelAt)
            record().cancelled = true;
    }
    // Reads the list directly, since record() is not const.
    bool wasCanceled() const override { return m_dialogs.progresses[m_index].cancelled; }

private:
    RecordingFileDialogs::Progress &record() { return m_dialogs.progresses[m_index]; }

    RecordingFileDialogs &m_dialogs;
    qsizetype m_index;
};

RecordingFileDialogs::RecordingFileDialogs()
    : m_previous(setFileDialogs(this))
{
}

RecordingFileDialogs::~RecordingFileDialogs()
{
    setFileDialogs(m_previous);
}

QStringList RecordingFileDialogs::chooseFilesToOpen(const QString &caption, const QString &folder,
                                                    const QStringList &filters)
{
    openRequests.append({caption, folder, filters, {}});
    // An empty queue gives an empty list, which the caller sees as a cancelled dialog.
    return m_openAnswers.isEmpty() ? QStringList() : m_openAnswers.dequeue();
}

QString RecordingFileDialogs::chooseFileToSave(const QString &caption, const QString &suggestedPath,
                                               const QStringList &filters, const QString &defaultSuffix)
{
    saveRequests.append({caption, suggestedPath, filters, defaultSuffix});
    return m_saveAnswers.isEmpty() ? QString() : m_saveAnswers.dequeue();
}

std::unique_ptr<ProgressDialog> RecordingFileDialogs::openProgress(const QString &caption, const QString &label,
                                                                   int maximum)
{
    progresses.append({caption, label, maximum, {}, false, true});
    // The new entry is the last one, so its index is size() - 1.
    return std::make_unique<RecordedProgress>(*this, progresses.size() - 1);
}

#include "tests/support/recordinginputdialogs.h"

RecordingInputDialogs::RecordingInputDialogs()
    : m_previous(setInputDialogs(this))
{
}

RecordingInputDialogs::~RecordingInputDialogs()
{
    setInputDialogs(m_previous);
}

std::optional<QString> RecordingInputDialogs::askText(const QString &caption, const QString &label,
                                                      const QString &text)
{
    // A text question is recorded with no choices and a current of -1. An empty queue returns
    // nullopt, which means cancelled.
    questions.append({caption, label, text, {}, -1});
    if (m_texts.isEmpty())
        return std::nullopt;
    return m_texts.dequeue();
}

int RecordingInputDialogs::chooseOne(const QString &caption, const QString &label, const QStringList &choices,
                                     int current)
{
    questions.append({caption, label, {}, choices, current});
    // Answers come from the queue first, then from m_otherChoices, which is -1 (cancelled) unless
    // set.
    return m_choices.isEmpty() ? m_otherChoices : m_choices.dequeue();
}

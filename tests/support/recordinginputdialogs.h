#pragma once

#include "platform/inputdialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// Stands in for the input dialogs in tests: records every question and
// answers from queues (cancelled when a queue is empty).
class RecordingInputDialogs final : public InputDialogs
{
public:
    struct Question {
        QString caption;
        QString label;
        QString text;         // the text a text question started with
        QStringList choices;  // the choices of a choice question
        int current = -1;
    };

    RecordingInputDialogs();
    ~RecordingInputDialogs() override;

    std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) override;
    int chooseOne(const QString &caption, const QString &label, const QStringList &choices, int current) override;

    void answerText(const QString &text) { m_texts.enqueue(text); }
    // The index of the choice the next choice question gives; -1 cancels.
    void answerChoice(int index) { m_choices.enqueue(index); }
    // The index every choice question gives once the queue is empty
    // (-1, cancelled, unless told otherwise).
    void answerOtherChoicesWith(int index) { m_otherChoices = index; }

    QList<Question> questions;

private:
    QQueue<QString> m_texts;
    QQueue<int> m_choices;
    int m_otherChoices = -1;
    InputDialogs *m_previous = nullptr;
};

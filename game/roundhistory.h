#pragma once

#include <QList>
#include <QString>

// What became of one word shown during a round.
enum class WordOutcome {
    Guessed,    // "正确" was pressed on it
    Passed,     // "跳过" was pressed on it
    Unanswered, // it was on screen when the time ran out
};

// One word shown during a round, with what became of it.
struct ShownWord
{
    QString word;
    WordOutcome outcome = WordOutcome::Unanswered;
    bool operator==(const ShownWord &other) const = default;
};

// Every word shown in one round, in the order it was shown. A word drawn
// twice appears twice.
using RoundHistory = QList<ShownWord>;

#pragma once

#include "wordbank/wordbankfile.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class Clock;
class RandomGenerator;

// The program's one random generator. Its reseed counter starts at 0 when
// the program starts and moves on with every game.
RandomGenerator &gameRandomGenerator();

// The index of the next word: reseeds `generator` from `clock`, then a random
// integer between 1 and `wordcount`.
qint32 drawIndex(RandomGenerator &generator, const Clock &clock, qint32 wordcount);

// A word drawn from the bank.
struct DrawnWord
{
    // Opened: the bank was read; see `found`. Failed: the bank could not be
    // opened or read (the connection's lastError() says why). ProgramEnded:
    // the file is missing and the program ends.
    OpenOutcome outcome = OpenOutcome::Failed;
    // The drawn ID still has its row and `word` holds its word. False when
    // the word was deleted since the IDs were loaded.
    bool found = false;
    QString word;
};

// Opens the bank again on `connection` with the existence check and reads the
// word of the drawn `id`. A bank that another program holds is waited for
// once, not at each statement. `beforeTelling` runs before the check tells
// the player the file is missing.
DrawnWord readDrawnWord(WordBankConnection &connection, qint32 id,
                        const std::function<void()> &beforeTelling = {});

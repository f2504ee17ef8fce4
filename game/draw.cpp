#include "game/draw.h"

#include "platform/clock.h"
#include "platform/randomgenerator.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

RandomGenerator &gameRandomGenerator()
{
    static RandomGenerator generator;
    return generator;
}

qint32 drawIndex(RandomGenerator &generator, const Clock &clock, qint32 wordcount)
{
    generator.reseed(clock);
    return generator.between(1, wordcount);
}

DrawnWord readDrawnWord(WordBankConnection &connection, qint32 id, const std::function<void()> &beforeTelling)
{
    // The open and the query share one wait for a bank that another
    // program holds: a draw keeps the game waiting once at most.
    const OneWait oneWait(connection);
    DrawnWord drawn;
    drawn.outcome = openWithCheck(connection, beforeTelling);
    if (drawn.outcome != OpenOutcome::Opened)
        return drawn;
    const RecordSetHandle row = connection.query(statements::wordById(id));
    if (row == 0) {
        drawn.outcome = OpenOutcome::Failed;
        return drawn;
    }
    drawn.found = !connection.isAfterLast(row);
    drawn.word = connection.fieldText(row, QStringLiteral("词语"));
    return drawn;
}

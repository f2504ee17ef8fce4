/*
 * Reads every word ID of the bank into the game state, one column value per row, turning each
 * value into a 32-bit ID; a failed walk leaves the count at zero.
 */
#include "game/wordidwalk.h"

#include "app/gamestate.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

#include <cmath>
#include <limits>

qint32 idFromValue(const QVariant &value)
{
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Byte types keep their low 8 bits as unsigned: a char of -1 becomes 255.
        return qint32(quint8(value.toInt()));
    case QMetaType::Short:
    case QMetaType::UShort:
        return qint32(qint16(value.toInt()));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers keep their low 32 bits, read as signed: 4294967295 becomes -1.
        return qint32(quint32(value.toULongLong() & 0xffffffffu));
    case QMetaType::Float:
    case QMetaType::Double: {
        // A fraction is cut toward zero and clamped to the qint32 range; NaN gives 0.
        const double real = std::trunc(value.toDouble());
        if (std::isnan(real))
            return 0;
        constexpr double lowest = std::numeric_limits<qint32>::min();
        constexpr double highest = std::numeric_limits<qint32>::max();
        return qint32(qBound(lowest, real, highest));
    }
    default:
        return 0;
    }
}

bool loadWordIds(WordBankConnection &connection, GameState &state)
{
    state.wordcount = 0;
    // Row after row as the query gives them, keeping only the IDs: a large
    // bank's words are never read or held here.
    const bool walked = connection.walkColumn(statements::allIdsAscending(), QStringLiteral("ID"),
                                              [&state](const QVariant &id) {
                                                  // IDs are stored from index 1, the count growing
                                                  // with each row.
                                                  state.wordcount += 1;
                                                  state.wordids.set(state.wordcount, idFromValue(id));
                                              });
    // A failed walk may have stored some IDs already; the zero count hides them.
    if (!walked)
        state.wordcount = 0;
    return walked;
}

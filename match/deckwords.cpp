#include "match/deckwords.h"

#include "game/wordidwalk.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

namespace deckwords {

std::optional<bool> hasDeckTables(WordBankConnection &connection)
{
    std::optional<bool> has;
    const bool walked = connection.walkColumn({deckschema::countTablesStatement(), {}}, QStringLiteral("count(*)"),
                                              [&has](const QVariant &count) { has = count.toInt() == 3; });
    if (!walked)
        return std::nullopt;
    return has.value_or(false);
}

std::optional<QList<DeckCount>> decks(WordBankConnection &connection)
{
    const std::optional<bool> tables = hasDeckTables(connection);
    if (!tables)
        return std::nullopt;
    QList<DeckCount> list;
    if (!*tables)
        return list;
    const Statement statement{
        QStringLiteral("select f.ID as ID, f.名称 as 名称, "
                       "(select count(*) from fenleiciyu fc join ciyu c on c.ID = fc.ciyuID where fc.fenleiID = f.ID) "
                       "as 词数 from fenlei f order by f.名称, f.ID"),
        {}};
    const RecordSetHandle rows = connection.query(statement);
    if (rows == 0)
        return std::nullopt;
    for (; !connection.isAfterLast(rows); connection.moveNext(rows)) {
        list.append({idFromValue(connection.field(rows, QStringLiteral("ID"))),
                     connection.fieldText(rows, QStringLiteral("名称")),
                     connection.field(rows, QStringLiteral("词数")).toInt()});
    }
    connection.release(rows);
    return list;
}

std::optional<QList<qint32>> wordIds(WordBankConnection &connection, const QList<qint32> &deckIds,
                                     Difficulty difficulty)
{
    QString text = QStringLiteral("select ID from ciyu c");
    QVariantList values;
    QStringList conditions;
    if (!deckIds.isEmpty() || difficulty != Difficulty::None) {
        const std::optional<bool> tables = hasDeckTables(connection);
        if (!tables)
            return std::nullopt;
        if (!*tables)
            return QList<qint32>{}; // no deck and no difficulty: nothing matches
    }
    if (!deckIds.isEmpty()) {
        QStringList marks;
        for (qint32 id : deckIds) {
            marks.append(QStringLiteral("?"));
            values.append(id);
        }
        conditions.append(QStringLiteral("exists (select 1 from fenleiciyu fc where fc.ciyuID = c.ID and fc.fenleiID in (%1))")
                              .arg(marks.join(u',')));
    }
    if (difficulty != Difficulty::None) {
        conditions.append(QStringLiteral("c.ID in (select ciyuID from nandu where 难度 = ?)"));
        values.append(difficultyText(difficulty));
    }
    if (!conditions.isEmpty())
        text += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    text += QStringLiteral(" order by ID");
    QList<qint32> ids;
    const bool walked = connection.walkColumn({text, values}, QStringLiteral("ID"),
                                              [&ids](const QVariant &id) { ids.append(idFromValue(id)); });
    if (!walked)
        return std::nullopt;
    return ids;
}

} // namespace deckwords

/*
 * Builds each deck query as a Statement: SQL text with ? marks, plus the values to bind to them in
 * the same order. Only fixed text goes into the SQL itself. Reads of memberships and counts join
 * to ciyu, so the rows of deleted words drop out. addToDeck and setDifficulty insert through a
 * select on the tables, so an ID that is gone inserts nothing. searchDeck and wordIds add their
 * conditions one at a time, appending one value for each mark they add.
 */
#include "wordbank/decks/deckstatements.h"

namespace deckstatements {

Statement deckNames()
{
    return {QStringLiteral("select ID, 名称 from fenlei order by ID"), {}};
}

Statement deckWordCounts()
{
    // The memberships are walked in the order of their words (the
    // fenleiciyu_ciyu index), so that the word table is looked up in the
    // order of its key, each step a short one: a deleted word does not
    // count. The order by inside asks for that walk; the counts do not
    // depend on it.
    return {QStringLiteral("select d as fenleiID, count(*) as 词数 from ("
                           "select fc.fenleiID as d from fenleiciyu fc cross join ciyu c on c.ID = fc.ciyuID "
                           "order by fc.ciyuID) group by d"),
            {}};
}

Statement findDeck(const QString &name)
{
    return {QStringLiteral("select ID from fenlei where 名称 = ?"), {name}};
}

Statement insertDeck(const QString &name)
{
    return {QStringLiteral("insert into fenlei(名称) values(?)"), {name}};
}

Statement renameDeck(qint64 deckId, const QString &name)
{
    return {QStringLiteral("update fenlei set 名称 = ? where ID = ?"), {name, deckId}};
}

Statement deleteDeckMembers(qint64 deckId)
{
    return {QStringLiteral("delete from fenleiciyu where fenleiID = ?"), {deckId}};
}

Statement deleteDeck(qint64 deckId)
{
    return {QStringLiteral("delete from fenlei where ID = ?"), {deckId}};
}

Statement deckWordsNewestFirst(qint64 deckId)
{
    return {QStringLiteral("select c.ID, c.词语, c.字数 from fenleiciyu fc join ciyu c on c.ID = fc.ciyuID "
                           "where fc.fenleiID = ? order by c.ID desc"),
            {deckId}};
}

// A word and a count give the values {deckId, "%" + escaped word + "%", count}, one for each ? in
// the order of the text.
Statement searchDeck(qint64 deckId, const QString &word, const QString &count)
{
    Statement statement{QStringLiteral("select c.ID, c.词语, c.字数 from fenleiciyu fc join ciyu c on c.ID = fc.ciyuID "
                                       "where fc.fenleiID = ?"),
                        {deckId}};
    // An empty word or count adds no condition, so with both empty the whole deck is listed,
    // newest first.
    if (!word.isEmpty()) {
        statement.text += QStringLiteral(" and c.词语 like ? escape '\\'");
        statement.values.append(QStringLiteral("%") + statements::escapeLikePattern(word) + QStringLiteral("%"));
    }
    if (!count.isEmpty()) {
        statement.text += QStringLiteral(" and c.字数 = ?");
        statement.values.append(count);
    }
    statement.text += QStringLiteral(" order by c.ID desc");
    return statement;
}

Statement addToDeck(qint64 deckId, qint64 wordId)
{
    // The select yields a row only when both the deck and the word exist. "or ignore" leaves a
    // membership that is already there without an error.
    return {QStringLiteral("insert or ignore into fenleiciyu(fenleiID, ciyuID) "
                           "select f.ID, c.ID from fenlei f, ciyu c where f.ID = ? and c.ID = ?"),
            {deckId, wordId}};
}

Statement removeFromDeck(qint64 deckId, qint64 wordId)
{
    return {QStringLiteral("delete from fenleiciyu where fenleiID = ? and ciyuID = ?"), {deckId, wordId}};
}

Statement removeWordFromDecks(const QString &wordId)
{
    // The ID text as the word table's delete takes it: the integer column
    // compares it as a number.
    return {QStringLiteral("delete from fenleiciyu where ciyuID = ?"), {wordId}};
}

Statement removeDifficulty(const QString &wordId)
{
    return {QStringLiteral("delete from nandu where ciyuID = ?"), {wordId}};
}

Statement setDifficulty(qint64 wordId, Difficulty difficulty)
{
    // "insert or replace" overwrites the word's earlier difficulty. A word that is gone yields no
    // row, so nothing is written.
    return {QStringLiteral("insert or replace into nandu(ciyuID, 难度) select ID, ? from ciyu where ID = ?"),
            {difficultyText(difficulty), wordId}};
}

Statement allMemberships()
{
    return {QStringLiteral("select fc.ciyuID, f.名称 from fenleiciyu fc join fenlei f on f.ID = fc.fenleiID "
                           "order by fc.ciyuID, f.ID"),
            {}};
}

Statement allDifficulties()
{
    return {QStringLiteral("select ciyuID, 难度 from nandu"), {}};
}

Statement decksOfWord(qint64 wordId)
{
    return {QStringLiteral("select f.ID, f.名称 from fenleiciyu fc join fenlei f on f.ID = fc.fenleiID "
                           "where fc.ciyuID = ? order by f.ID"),
            {wordId}};
}

Statement difficultyOfWord(qint64 wordId)
{
    return {QStringLiteral("select 难度 from nandu where ciyuID = ?"), {wordId}};
}

Statement wordIds(const QList<qint64> &deckIds, std::optional<Difficulty> difficulty)
{
    Statement statement;
    // With no decks given, every word is a candidate. "where 1=1" lets the difficulty condition
    // always begin with " and".
    if (deckIds.isEmpty()) {
        statement.text = QStringLiteral("select c.ID from ciyu c where 1=1");
    } else {
        QStringList marks;
        // Deck IDs {3, 5} give "fenleiID in (?,?)" with the values 3 and 5.
        for (const qint64 deck : deckIds) {
            marks.append(QStringLiteral("?"));
            statement.values.append(deck);
        }
        statement.text = QStringLiteral("select c.ID from ciyu c where c.ID in "
                                        "(select ciyuID from fenleiciyu where fenleiID in (%1))")
                             .arg(marks.join(u','));
    }
    if (difficulty) {
        // None selects words that have no nandu row. Any other difficulty binds its text after the
        // deck IDs, matching the order of the marks.
        if (*difficulty == Difficulty::None) {
            statement.text += QStringLiteral(" and not exists (select 1 from nandu n where n.ciyuID = c.ID)");
        } else {
            statement.text += QStringLiteral(" and exists (select 1 from nandu n where n.ciyuID = c.ID and n.难度 = ?)");
            statement.values.append(difficultyText(*difficulty));
        }
    }
    statement.text += QStringLiteral(" order by c.ID");
    return statement;
}

Statement lastInsertedId()
{
    // last_insert_rowid belongs to the connection, so this must run on the same connection as the
    // insert, right after it.
    return {QStringLiteral("select last_insert_rowid() as ID"), {}};
}

Statement idsAndWords()
{
    return {QStringLiteral("select ID, 词语 from ciyu order by ID"), {}};
}

Statement idsAndWordsAfter(qint64 id)
{
    // Reads on from a known ID: after 120, the words from 121 up, in order.
    return {QStringLiteral("select ID, 词语 from ciyu where ID > ? order by ID"), {id}};
}

Statement addMembership(qint64 deckId, qint64 wordId)
{
    // Unlike addToDeck, this does not check that the deck or the word exists.
    return {QStringLiteral("insert or ignore into fenleiciyu(fenleiID, ciyuID) values(?, ?)"), {deckId, wordId}};
}

Statement keepOrSetDifficulty(qint64 wordId, Difficulty difficulty)
{
    // "or ignore" keeps a difficulty the word already has. Only a word with no difficulty gets
    // this one.
    return {QStringLiteral("insert or ignore into nandu(ciyuID, 难度) values(?, ?)"),
            {wordId, difficultyText(difficulty)}};
}

} // namespace deckstatements

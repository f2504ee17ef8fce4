/*
 * Gives the SQL that makes and detects the deck and difficulty tables, and converts Difficulty to
 * and from the single character stored in nandu. createStatements' text uses "if not exists", so
 * running it on a bank that already has some of the tables adds only the missing ones.
 */
#include "wordbank/decks/deckschema.h"

namespace deckschema {

QStringList createStatements()
{
    // fenleiciyu's primary key on (fenleiID, ciyuID) allows each word at most once in a deck. Its
    // "without rowid" stores the rows by that key.
    return {
        QStringLiteral("create table if not exists fenlei ("
                       "ID integer primary key autoincrement, 名称 text not null unique)"),
        QStringLiteral("create table if not exists fenleiciyu ("
                       "fenleiID integer not null, ciyuID integer not null, "
                       "primary key (fenleiID, ciyuID)) without rowid"),
        // A word's decks, and deleting a word from every deck, by the word.
        QStringLiteral("create index if not exists fenleiciyu_ciyu on fenleiciyu (ciyuID, fenleiID)"),
        QStringLiteral("create table if not exists nandu ("
                       "ciyuID integer primary key, 难度 text not null check (难度 in ('易','中','难')))"),
    };
}

QString countTablesStatement()
{
    return QStringLiteral("select count(*) from sqlite_master where type='table' "
                          "and name in ('fenlei','fenleiciyu','nandu')");
}

} // namespace deckschema

QString difficultyText(Difficulty difficulty)
{
    // Difficulty::None gives the empty text, which the check on 难度 does not accept.
    switch (difficulty) {
    case Difficulty::Easy:
        return QStringLiteral("易");
    case Difficulty::Medium:
        return QStringLiteral("中");
    case Difficulty::Hard:
        return QStringLiteral("难");
    case Difficulty::None:
        break;
    }
    return {};
}

Difficulty difficultyFromText(const QString &text)
{
    if (text == QStringLiteral("易"))
        return Difficulty::Easy;
    if (text == QStringLiteral("中"))
        return Difficulty::Medium;
    if (text == QStringLiteral("难"))
        return Difficulty::Hard;
    // Only an exact match counts. Any other text, the empty one included, gives None.
    return Difficulty::None;
}

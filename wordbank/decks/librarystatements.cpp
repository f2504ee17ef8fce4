/*
 * Builds, without running them, the parameterised statements that fill a bank's deck tables. Each
 * function returns the SQL text with its values in the order of its ?s. The three inserts use
 * "insert or ignore", so a deck, a placement or a difficulty the bank already has stays untouched.
 */
#include "wordbank/decks/librarystatements.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace librarystatements {

Statement addDeck(const QString &name)
{
    return {QStringLiteral("insert or ignore into fenlei (名称) values (?)"), {name}};
}

Statement deckId(const QString &name)
{
    return {QStringLiteral("select ID from fenlei where 名称 = ?"), {name}};
}

Statement placeWord(qint64 deckId, qint64 wordId)
{
    return {QStringLiteral("insert or ignore into fenleiciyu (fenleiID, ciyuID) values (?, ?)"), {deckId, wordId}};
}

Statement setDifficulty(qint64 wordId, Difficulty difficulty)
{
    return {QStringLiteral("insert or ignore into nandu (ciyuID, 难度) values (?, ?)"),
            {wordId, difficultyText(difficulty)}};
}

Statement rowsOfWords(const QStringList &words)
{
    // One value, however many words: a JSON array of them.
    const QByteArray list = QJsonDocument(QJsonArray::fromStringList(words)).toJson(QJsonDocument::Compact);
    return {QStringLiteral("select ID, 词语 from ciyu where 词语 in (select value from json_each(?)) order by ID"),
            {QString::fromUtf8(list)}};
}

Statement highestId()
{
    return {QStringLiteral("select max(ID) from ciyu"), {}};
}

Statement wordsAfter(qint64 id)
{
    // Given beforeAnyId, every ID is above it and the whole table is read.
    return {QStringLiteral("select ID, 词语 from ciyu where ID > ? order by ID"), {id}};
}

} // namespace librarystatements

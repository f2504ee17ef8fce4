#include "wordbank/decks/librarystatements.h"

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

Statement wordsAfter(qint64 id)
{
    return {QStringLiteral("select ID, 词语 from ciyu where ID > ? order by ID"), {id}};
}

} // namespace librarystatements

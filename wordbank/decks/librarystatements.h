#pragma once

#include "wordbank/decks/deckschema.h"
#include "wordbank/statements.h"

#include <QStringList>

#include <limits>

// The statements that put the library's decks into a word bank: the build of
// the shipped bank and "更新内置词库" send the same ones. Nothing is ever
// replaced: a deck, a word's place in a deck and a difficulty that the bank
// already holds stay as they are.
namespace librarystatements {

// Makes the deck named `name` unless the bank has one of that name.
Statement addDeck(const QString &name);
// The ID of the deck named `name`: one row, or none.
Statement deckId(const QString &name);
// Puts the word whose ID is `wordId` into the deck `deckId`; changes no row
// when it is in that deck already.
Statement placeWord(qint64 deckId, qint64 wordId);
// Gives the word whose ID is `wordId` its difficulty, unless it has one.
Statement setDifficulty(qint64 wordId, Difficulty difficulty);
// The ID and word of every row whose ID is above `id`, in ID order: the
// whole bank from the lowest ID, or the rows added after `id`.
Statement wordsAfter(qint64 id);
// The ID and word of every row holding one of `words` (compared exactly), in
// ID order: the bank is read in the database alone, not row by row.
Statement rowsOfWords(const QStringList &words);
// The bank's highest ID: one row, NULL for an empty bank.
Statement highestId();
// The lowest ID wordsAfter() can be given to read the whole bank.
constexpr qint64 beforeAnyId = std::numeric_limits<qint64>::min();

} // namespace librarystatements

#pragma once

#include "wordbank/decks/deckschema.h"
#include "wordbank/statements.h"

#include <QList>
#include <optional>

// Every statement the program sends to the deck tables (deckschema.h). The
// word table's own statements (statements.h) are never changed for decks:
// these stand beside them. Every read joins on `ciyu`, so a membership or a
// difficulty left behind by a program that deleted its word is never seen.
namespace deckstatements {

// Every deck in the order it was made: ID and 名称.
Statement deckNames();
// The decks that hold words, with their number: fenleiID and 词数.
Statement deckWordCounts();
// The ID of the deck named exactly `name`, if there is one.
Statement findDeck(const QString &name);
Statement insertDeck(const QString &name);
Statement renameDeck(qint64 deckId, const QString &name);
// A deck goes in two statements: its memberships, then its row. Its words stay.
Statement deleteDeckMembers(qint64 deckId);
Statement deleteDeck(qint64 deckId);

// The words of a deck as the manager lists them: ID, 词语 and 字数, newest
// first, as the whole bank is listed.
Statement deckWordsNewestFirst(qint64 deckId);
// The manager's search within a deck: the same conditions as the search of
// the whole bank (statements::search), each only when filled in.
Statement searchDeck(qint64 deckId, const QString &word, const QString &count);

// Puts the word into the deck, where both exist and it is not there yet.
Statement addToDeck(qint64 deckId, qint64 wordId);
Statement removeFromDeck(qint64 deckId, qint64 wordId);
// The memberships and the difficulty of a word: deleted with the word.
Statement removeWordFromDecks(const QString &wordId);
Statement removeDifficulty(const QString &wordId);
// Sets the difficulty of an existing word (Difficulty::None is not stored:
// use removeDifficulty for it).
Statement setDifficulty(qint64 wordId, Difficulty difficulty);

// One row for each word in a deck: ciyuID and the deck's 名称, a word's
// decks in the order they were made.
Statement allMemberships();
// One row for each word with a difficulty: ciyuID and 难度.
Statement allDifficulties();
// The names of the decks of one word, in the order they were made; and its
// difficulty (no row for none).
Statement decksOfWord(qint64 wordId);
Statement difficultyOfWord(qint64 wordId);

// The IDs (column ID) of the words in any of `deckIds` (every word of the
// bank when the list is empty), ascending and each once. With a difficulty
// only the words of that difficulty (Difficulty::None: those without one).
Statement wordIds(const QList<qint64> &deckIds, std::optional<Difficulty> difficulty);

// The ID the last insert on this connection gave its row.
Statement lastInsertedId();

// For an import that puts words into decks: every ID with its word, in ID
// order; the same for the rows after `id` only (the words it put in); and a
// membership or a difficulty of words known to exist, a difficulty given
// before kept.
Statement idsAndWords();
Statement idsAndWordsAfter(qint64 id);
Statement addMembership(qint64 deckId, qint64 wordId);
Statement keepOrSetDifficulty(qint64 wordId, Difficulty difficulty);

} // namespace deckstatements

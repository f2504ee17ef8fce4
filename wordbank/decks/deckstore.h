#pragma once

#include "wordbank/bankfault.h"
#include "wordbank/decks/deckschema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class WordBankConnection;

// A deck (分类) of the word bank with the number of its words.
struct Deck
{
    qint64 id = 0;
    QString name;
    qint64 wordCount = 0;
    bool operator==(const Deck &other) const = default;
};

// Why a name cannot be a deck's.
enum class DeckNameProblem {
    None,
    Empty,         // nothing but spaces
    TooLong,       // more than deckschema::maxDeckNameLength characters
    BadCharacter,  // a line break, a tab or "、", which joins a word's decks in a word file
    Taken,         // another deck has it
};

// What the player is told for a name that cannot be used; empty for None.
QString deckNameProblemText(DeckNameProblem problem);
// The name as it is kept: without spaces before and after it.
QString cleanDeckName(const QString &name);
// `name` made a usable deck name: the characters a name may not hold become
// spaces, the spaces around it go, and it is cut to the longest name. Empty
// when nothing is left of it.
QString usableDeckName(const QString &name);
// The decks a word file's 分类 cell names, joined with "、": each made
// usable, each once, the empty ones left out.
QStringList decksOfCell(const QString &cell);
// The deck a word file's words go into by default: the file's name without
// its ending (动物.txt: 动物), made a usable deck name (the characters a name
// may not hold become spaces, and it is cut to the longest name); "导入的词语"
// where nothing is left of it.
QString deckNameForFile(const QString &path);
// The problem of a cleaned name that the bank need not be asked about
// (everything but Taken).
DeckNameProblem deckNameShapeProblem(const QString &name);

// What a write to the decks did.
struct DeckWrite
{
    bool ok = false;       // the change is in the bank
    DeckNameProblem problem = DeckNameProblem::None; // a name refused before anything was written
    int rowsChanged = 0;   // rows the change's main statement wrote
    qint64 id = 0;         // the deck made by createDeck, the word made by addWordToDeck
    QString error;         // the database's reason when it refused
    BankFault fault = BankFault::None;
};

// The memberships and difficulties of every word, for a word file.
struct WordDecks
{
    QHash<qint64, QStringList> decks;        // a word's deck names, in the order the decks were made
    QHash<qint64, Difficulty> difficulties;  // only the words that have one
};

// The decks of the word bank and the difficulty of its words, on a window's
// connection. The deck tables are made on the first write, inside that
// write's transaction; until then a read finds no decks, so an older bank
// (or a read-only one) lists, searches and plays every word as before. Every
// write is one transaction (begun immediately, so another program cannot
// change the bank between its statements): it is in the bank whole or not at
// all, and a refusal is told with the bank's fault.
//
// Reads return nullopt (or false) when the bank refused them; the
// connection's lastError() and lastFault() then tell why.
class DeckStore
{
public:
    explicit DeckStore(WordBankConnection &connection);

    // Whether the bank holds the deck tables yet.
    std::optional<bool> hasDeckTables();

    // Every deck in the order it was made, with the number of its words.
    std::optional<QList<Deck>> decks();
    // The IDs of the words in any of `deckIds` (the whole bank when the list
    // is empty), ascending and each once; with `difficulty`, only the words
    // of that difficulty (Difficulty::None: the words without one). Unknown
    // deck IDs add no words.
    std::optional<QList<qint32>> wordIds(const QList<qint64> &deckIds,
                                        std::optional<Difficulty> difficulty = std::nullopt);
    // The decks a word is in (their counts are not read: 0).
    std::optional<QList<Deck>> decksOfWord(qint64 wordId);
    // A word's difficulty; None for a word without one.
    std::optional<Difficulty> difficultyOf(qint64 wordId);
    // Every word's decks and difficulty at once.
    bool wordDecks(WordDecks *into);
    // The deck of that exact name; 0 for none.
    std::optional<qint64> deckNamed(const QString &name);

    // Makes a deck named `name` (cleaned first); DeckWrite::id is its ID.
    DeckWrite createDeck(const QString &name);
    // Gives the deck a new name; its own name again is no change and no fault.
    DeckWrite renameDeck(qint64 deckId, const QString &name);
    // Deletes the deck and its memberships; its words stay in the bank.
    DeckWrite deleteDeck(qint64 deckId);
    // Puts words into a deck, or takes them out of it; words already there
    // (or not there) and IDs of no word are passed over.
    DeckWrite addToDeck(qint64 deckId, const QList<qint64> &wordIds);
    DeckWrite removeFromDeck(qint64 deckId, const QList<qint64> &wordIds);
    // Sets or (with None) clears the difficulty of words.
    DeckWrite setDifficulty(const QList<qint64> &wordIds, Difficulty difficulty);

    // The manager's add while a deck is chosen: the word table's own insert
    // (statements::insertWord), then the new word into the deck, in one
    // transaction. DeckWrite::id is the new word's ID.
    DeckWrite addWordToDeck(const QString &word, const QString &count, qint64 deckId);
    // The manager's delete: the word table's own delete (statements::deleteWord)
    // and, where the bank has decks, the word's memberships and difficulty,
    // in one transaction. rowsChanged counts the word rows deleted.
    DeckWrite deleteWord(const QString &wordId);

    // For a change that runs its own transaction (an import): makes the deck
    // tables where they are missing. Only inside a begun transaction.
    DeckWrite makeTablesInTransaction();

private:
    template<typename Work>
    DeckWrite write(Work work);
    DeckWrite refused() const;
    DeckWrite checkedName(const QString &name, qint64 exceptDeck);

    WordBankConnection &m_connection;
};

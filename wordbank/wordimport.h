#pragma once

#include "wordbank/wordbankcommands.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordfilelines.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>

class WordFileReader;

// Which deck the words of an import go into, where their file names none of
// its own (a CSV file whose 分类 column names decks puts each word into the
// decks its row names, and gives it the difficulty its 难度 column gives).
struct ImportDeck
{
    enum class Target {
        None,     // no deck
        FileName, // a deck named after each file (动物.txt: 动物), made where there is none
        Existing, // the deck `deck`
        Ask,      // the import stops once its files are read, to be told with chooseDeck()
    };
    Target target = Target::None;
    qint64 deck = 0;
};

// Imports the words of one or more word files into the word bank, a short
// piece at a time so that the window stays responsive: the files are read
// first (a file that cannot be imported stops it all before the bank is
// touched), then the bank's words are read for the duplicate test, then the
// new words go in. All of one import is one transaction: a failure or a
// cancel leaves the bank exactly as it was. Like a command of the manager,
// an import waits for a bank that another program holds at most once, and
// tells a failure with the same reasons.
class WordImport
{
public:
    enum class Outcome {
        Running,
        Imported,  // the new words are in the bank
        Refused,   // a file cannot be imported; the bank was not touched
        Failed,    // the bank refused a change; nothing of the import is in it
        Cancelled, // nothing of the import is in the bank
    };

    WordImport(WordBankConnection &connection, const QStringList &paths, ImportDeck deck = {});
    // An import still running is rolled back.
    ~WordImport();

    // Works until `deadline` has passed, at least one piece, or until the
    // import first turns out to want its progress shown; returns false once
    // the import has ended, or while it waits for chooseDeck().
    bool advance(QDeadlineTimer deadline);
    // With ImportDeck::Target::Ask: true once the files are read and some of
    // them name no deck of their own, until chooseDeck() tells the deck for
    // their words. Nothing of the import is in the bank yet.
    bool awaitsDeck() const { return m_phase == Phase::AwaitDeck; }
    // The files whose words the deck would take.
    QStringList filesWithoutDecks() const;
    void chooseDeck(ImportDeck deck);
    // Ends a running import and rolls back what it did.
    void cancel();

    Outcome outcome() const { return m_outcome; }
    // What the player is told at the end; empty after a cancel.
    Notice notice() const { return m_notice; }

    // True once the files are known to hold more than 2,000 lines: such an
    // import shows its progress and can be cancelled.
    bool wantsProgress() const;
    // How far the import is, from 0 to progressMaximum.
    int progress() const;
    static constexpr int progressMaximum = 1000;
    static constexpr qint64 linesWithoutProgress = 2000;

    qint64 imported() const { return m_imported; }
    qint64 skipped() const { return m_skipped; }
    qint64 unrecognised() const { return m_unrecognised; }
    // Words put into at least one deck they were not in.
    qint64 placed() const { return m_placed; }

private:
    enum class Phase { Files, AwaitDeck, Begin, Bank, Insert, Place, Commit, Done };

    void step();
    void readFiles();
    void begin();
    void readBank();
    void insertWords();
    // Puts the words into their decks: finds the IDs of the new words, makes
    // the decks there are none of yet, then the memberships and difficulty.
    void placeWords();
    void findNewWords();
    // Finds or makes the decks of a piece of the entries; true once every
    // deck is ready (false also when the bank refused, which ends the import).
    bool prepareDecks();
    void commit();
    // Whether the words of file `file` name decks of their own.
    bool fileNamesDecks(qsizetype file) const;
    // The decks and difficulty of the entry `index`.
    QStringList decksOf(qsizetype index) const;
    // The bank refused a query: the connection tells why.
    void failOnTheBank();
    // The bank refused a change.
    void fail(const ExecuteResult &refused);
    void fail(const QString &reason);
    void finish(Outcome outcome, const Notice &notice);
    void rollBack();

    WordBankConnection &m_connection;
    const OneWait m_oneWait{m_connection};
    QStringList m_paths;
    Phase m_phase = Phase::Files;
    Outcome m_outcome = Outcome::Running;
    Notice m_notice;

    qsizetype m_file = 0;
    std::unique_ptr<WordFileReader> m_reader;
    qint64 m_linesOfReadFiles = 0;
    bool m_progressTold = false;

    QList<WordEntry> m_entries;
    // Where each file's entries start in m_entries, and whether its words
    // name decks of their own.
    QList<qsizetype> m_fileStarts;
    QList<bool> m_fileNamesDecks;
    ImportDeck m_deck;
    // The import writes decks or difficulty: the tables are made, the bank's
    // words are read with their IDs and the words placed after they went in.
    bool m_withDecks = false;
    QHash<QString, qint64> m_idOfWord; // the lowest ID of each word, once known
    qint64 m_highestId = 0;           // of the bank before the import
    QHash<QString, qint64> m_deckIds; // every deck the entries go into, by name
    enum class Placing { NewWords, Decks, Words };
    Placing m_placing = Placing::NewWords;
    std::unique_ptr<PreparedStatement> m_membership;
    std::unique_ptr<PreparedStatement> m_difficulty;
    qint64 m_placed = 0;
    qsizetype m_next = 0; // the next entry to go in, then to be placed
    bool m_inTransaction = false;
    // The bank's words while they are read, then the insert of each word.
    std::unique_ptr<PreparedStatement> m_statement;
    qint64 m_bankRows = 0;
    qint64 m_bankRowsRead = 0;
    // Every word in the bank and every word of the files so far, compared as
    // the duplicate test of an add compares them: exactly.
    QSet<QString> m_known;

    qint64 m_imported = 0;
    qint64 m_skipped = 0;
    qint64 m_unrecognised = 0;
};

// The message at the end of an import; the words put into decks are told
// when there are any.
QString importSummary(qint64 imported, qint64 skipped, qint64 unrecognised, qint64 placed = 0);

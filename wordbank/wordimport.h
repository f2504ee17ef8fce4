#pragma once

#include "wordbank/wordbankcommands.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordfilelines.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QStringList>

#include <memory>

class WordFileReader;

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

    WordImport(WordBankConnection &connection, const QStringList &paths);
    // An import still running is rolled back.
    ~WordImport();

    // Works until `deadline` has passed, at least one piece, or until the
    // import first turns out to want its progress shown; returns false once
    // the import has ended.
    bool advance(QDeadlineTimer deadline);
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

private:
    enum class Phase { Files, Begin, Bank, Insert, Commit, Done };

    void step();
    void readFiles();
    void begin();
    void readBank();
    void insertWords();
    void commit();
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
    qsizetype m_next = 0; // the next entry to go in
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

// The message at the end of an import.
QString importSummary(qint64 imported, qint64 skipped, qint64 unrecognised);

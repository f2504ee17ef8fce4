#pragma once

#include "app/gamestate.h"
#include "wordbank/bankfault.h"
#include "wordbank/recordset.h"
#include "wordbank/sqlitestatement.h"
#include "wordbank/statements.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PreparedStatement;
struct sqlite3;
namespace sqlite {
class Prepared;
struct Outcome;
}

// What an execute did.
struct ExecuteResult
{
    bool ok = false;      // the database ran the statement
    int rowsChanged = 0;  // rows inserted, changed or deleted
    QString error;        // the database's reason when it did not
    BankFault fault = BankFault::None; // and what it means for the player
};

// A window's own connection to the word bank file, with the record sets of
// its queries. Each record set is named by a handle; 0 names none. Handles
// are unique in the process, so a handle left from another window's
// connection never names one of this connection's record sets.
class WordBankConnection final : public QObject
{
    Q_OBJECT
public:
    explicit WordBankConnection(QObject *parent);
    ~WordBankConnection() override;

    // Opens the file at `path` (which must exist: the program never creates
    // it) and checks that it holds the word table. Only when that succeeds
    // are the previous connection and all its record sets released; on
    // failure they stay as they were and lastError() tells why.
    bool open(const QString &path);
    bool isOpen() const;
    // The database's own text for the last failure, and what it means.
    QString lastError() const { return m_lastError; }
    BankFault lastFault() const { return m_lastFault; }

    // Runs a query and keeps its rows as a record set standing on its first
    // row. Returns its handle, or 0 on any error.
    RecordSetHandle query(const Statement &statement);
    // Releases the record set in `slot` and queries a new one into it, so a
    // long session never piles up record sets.
    void requery(RecordSetHandle &slot, const Statement &statement);
    // Runs a query and hands `take` the value of its column `column` (by
    // exact name) row after row, keeping nothing: a walk over one column of
    // a large result reads no other field and holds no rows. The value is
    // invalid where the result has no such column. Returns false when the
    // query failed, also part-way through; lastError() says why.
    bool walkColumn(const Statement &statement, const QString &column,
                    const std::function<void(const QVariant &)> &take);
    // Runs a statement that changes the table; it is committed at once.
    ExecuteResult execute(const Statement &statement);
    // Forgets a record set; unknown handles are ignored.
    void release(RecordSetHandle handle);
    // Prepares a statement to be run many times, or a query whose rows are
    // read one at a time (bound to the statement's values); null when the
    // bank refused it.
    std::unique_ptr<PreparedStatement> prepare(const Statement &statement);

    // True for handle 0, a handle this connection does not hold, and a
    // record set past its last row.
    bool isAfterLast(RecordSetHandle handle) const;
    void moveFirst(RecordSetHandle handle);
    void moveNext(RecordSetHandle handle);
    // The field of the current row by its exact column name; an invalid
    // value without a current row, without that column or for a bad handle.
    QVariant field(RecordSetHandle handle, const QString &column) const;
    // The same field as text: text unchanged, numbers as the program writes
    // them, NULL and missing values as the empty text.
    QString fieldText(RecordSetHandle handle, const QString &column) const;
    // The rows of a record set, for a view that shows them all; null for a
    // bad handle.
    QSharedPointer<const RecordSetSnapshot> snapshot(RecordSetHandle handle) const;
    qsizetype heldRecordSets() const { return m_recordSets.size(); }

    // How long a statement waits for a word bank that another program holds.
    static int busyTimeoutMs();
    // Shortens the wait, for tests of a locked word bank.
    static void setBusyTimeoutMs(int milliseconds);

private:
    friend class OneWait;
    friend class PreparedStatement;
    // Runs `work` (one statement, or an open) with as long a wait for a
    // locked bank as is left to it; under a OneWait only the time it waited
    // is taken from the one wait, not the time it ran.
    template<typename Work>
    auto waiting(Work work);
    void fail(int sqliteCode, const QString &text);
    // The result of an execute that ended with `outcome`.
    ExecuteResult executed(const sqlite::Outcome &outcome, int rowsChanged);
    static const ExecuteResult notOpen;

    struct RecordSet {
        QSharedPointer<const RecordSetSnapshot> rows;
        qsizetype current = 0;
    };
    const RecordSet *find(RecordSetHandle handle) const;
    void closeConnection();

    QString m_connectionName; // empty while closed
    sqlite3 *m_handle = nullptr; // SQLite's connection behind it
    QList<PreparedStatement *> m_prepared; // ended when the connection closes
    QString m_path;           // of the file the last open asked for
    QHash<RecordSetHandle, RecordSet> m_recordSets;
    QString m_lastError;
    BankFault m_lastFault = BankFault::None;
    int m_sharedWaits = 0;     // OneWait objects alive
    qint64 m_sharedWaitLeftNs = 0; // of their one wait, not yet spent waiting
    sqlite::BusyWait m_busyWait;   // of the statement running
};

// A statement prepared once on a connection and run many times: an import
// reads the bank's words a piece at a time and puts its words in with one
// insert. Every call waits for a locked bank as the connection's statements
// do (a OneWait holds for it too), and a failure sets the connection's
// lastError() and lastFault(). It ends when its connection is reopened or
// closed; every call fails from then on.
class PreparedStatement final
{
public:
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Runs the statement with `values` for its ?s, as execute() does.
    ExecuteResult execute(const QVariantList &values);
    // Moves a query to its next row: false after the last one, and on a
    // failure, which failed() then tells.
    bool nextRow();
    bool failed() const { return m_failed; }
    // A cell of the current row, read as a record set reads it.
    QVariant value(int column) const;

private:
    friend class WordBankConnection;
    explicit PreparedStatement(WordBankConnection &connection);
    void end();

    WordBankConnection *m_connection; // null once ended
    std::unique_ptr<sqlite::Prepared> m_prepared;
    bool m_failed = false;
};

// While it lives, the statements that `connection` runs (its opens too)
// share one busy time-out: a command that meets a locked bank waits once,
// not once for each statement it sends. Only the time spent waiting for the
// bank counts: not the time the statements take to run, however long a
// command (an import) runs, nor the time a message box stays open.
class OneWait
{
public:
    explicit OneWait(WordBankConnection &connection);
    ~OneWait();
    OneWait(const OneWait &) = delete;
    OneWait &operator=(const OneWait &) = delete;

private:
    WordBankConnection &m_connection;
};

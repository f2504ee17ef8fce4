/*
 * Test helpers that make the word bank look busy to the program. BankLock holds an exclusive
 * transaction on a Qt connection of its own for its lifetime, and BankLockFromAThread does the
 * same from a worker thread while the test thread goes on. ShortBusyTimeout shortens how long the
 * program waits for a locked bank. LockAtStatement takes a lock the moment a chosen statement
 * starts: an auto extension installs a statement trace on every connection opened while the object
 * lives, and a file-level pointer routes each traced statement to that single instance.
 */
#include "tests/support/banklock.h"

#include "wordbank/wordbankconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <chrono>

namespace {

QString uniqueName()
{
    // Each lock gets its own connection name, so several BankLocks can live at once.
    static int number = 0;
    return QStringLiteral("banklock-%1").arg(++number);
}

} // namespace

BankLock::BankLock(const QString &path)
    : m_name(uniqueName())
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    database.setDatabaseName(path);
    if (!database.open())
        qFatal("cannot open the bank to lock it: %s", qPrintable(database.lastError().text()));
    QSqlQuery query(database);
    // begin exclusive takes the lock at once rather than at the first write; it is held until the
    // destructor's rollback.
    if (!query.exec(QStringLiteral("begin exclusive")))
        qFatal("cannot lock the bank: %s", qPrintable(query.lastError().text()));
}

BankLock::~BankLock()
{
    {
        // false fetches the registered connection without reopening it, so the rollback ends the
        // transaction the constructor began.
        QSqlDatabase database = QSqlDatabase::database(m_name, false);
        QSqlQuery(database).exec(QStringLiteral("rollback"));
        database.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

BankLockFromAThread::BankLockFromAThread(const QString &path, int milliseconds, int lookAfterMs,
                                         const std::function<void()> &look)
{
    m_thread = std::thread([this, path, milliseconds, lookAfterMs, look] {
        // Both times are measured from before the lock is taken. With milliseconds 500 and
        // lookAfterMs 200, look runs about 200 ms in and the lock goes at about 500 ms, unless the
        // destructor sets m_going first.
        const auto start = std::chrono::steady_clock::now();
        // The lock lives on this thread's stack and is released by BankLock's destructor when the
        // lambda returns.
        const BankLock lock(path);
        std::unique_lock<std::mutex> state(m_mutex);
        m_locked = true;
        // Wakes the constructor, which is waiting for m_locked.
        m_changed.notify_all();
        const auto going = [this] { return m_going; };
        // look runs only if the wait times out without m_going. The mutex is released while look
        // runs so the destructor can still set m_going.
        if (look && !m_changed.wait_until(state, start + std::chrono::milliseconds(lookAfterMs), going)) {
            state.unlock();
            look();
            state.lock();
        }
        if (milliseconds == untilItGoes)
            m_changed.wait(state, going);
        else
            m_changed.wait_until(state, start + std::chrono::milliseconds(milliseconds), going);
    });
    // The constructor returns only once the thread holds the lock. The predicate also covers a
    // notify sent before this wait began.
    std::unique_lock<std::mutex> state(m_mutex);
    m_changed.wait(state, [this] { return m_locked; });
}

BankLockFromAThread::~BankLockFromAThread()
{
    {
        // m_going is set under the mutex so the thread cannot miss it between checking the
        // predicate and waiting. join then waits for the lock to be let go.
        const std::lock_guard<std::mutex> state(m_mutex);
        m_going = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

ShortBusyTimeout::ShortBusyTimeout(int milliseconds)
    : m_previous(WordBankConnection::busyTimeoutMs())
{
    WordBankConnection::setBusyTimeoutMs(milliseconds);
}

ShortBusyTimeout::~ShortBusyTimeout()
{
    WordBankConnection::setBusyTimeoutMs(m_previous);
}

namespace {

// There is a single pointer, which is why the constructor refuses a second live instance.
LockAtStatement *statementLock = nullptr;

// For SQLITE_TRACE_STMT the last argument is the statement's SQL text. Once the pointer is
// cleared, the traces that stay on old connections do nothing.
int onStatement(unsigned, void *, void *, void *sql)
{
    if (statementLock)
        statementLock->statementStarts(static_cast<const char *>(sql));
    return 0;
}

// Run by SQLite for every connection opened while a LockAtStatement lives.
int watchConnection(sqlite3 *connection, char **, const sqlite3_api_routines *)
{
    // Only statement starts are traced on each new connection.
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

LockAtStatement::LockAtStatement(const QString &path, const QString &sql, Kind kind, int milliseconds)
    : m_path(path.toUtf8())
    , m_sql(sql.toUtf8())
    , m_kind(kind)
    , m_milliseconds(milliseconds)
{
    if (statementLock)
        qFatal("one LockAtStatement at a time");
    statementLock = this;
    // The auto extension runs only for connections opened after this call, so the program must
    // open its connection while the object lives for the statement to be seen.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

LockAtStatement::~LockAtStatement()
{
    // Cancelling first keeps connections opened from now on untraced.
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
    statementLock = nullptr;
    // The letting-go thread is joined before this rollback and close, so it never uses a closed
    // handle.
    if (m_letGo.joinable())
        m_letGo.join();
    if (m_lock) {
        sqlite3_exec(m_lock, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(m_lock);
    }
}

void LockAtStatement::statementStarts(const char *sql)
{
    // The text must match byte for byte. Only the first match locks, since m_lock is set from then
    // on.
    if (m_lock || m_sql != sql)
        return;
    // Without SQLITE_OPEN_CREATE, a bank that does not exist fails here instead of being made
    // empty.
    if (sqlite3_open_v2(m_path.constData(), &m_lock, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("cannot open the bank to lock it: %s", sqlite3_errmsg(m_lock));
    // A read keeps its lock until the transaction ends.
    const char *const lock = m_kind == Writing ? "begin exclusive" : "begin; select count(*) from ciyu";
    // This runs synchronously inside the trace callback, so the traced statement goes on only once
    // this lock is held.
    if (sqlite3_exec(m_lock, lock, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot lock the bank: %s", sqlite3_errmsg(m_lock));
    // The statement waits on this thread: another one lets go.
    if (m_milliseconds != untilItGoes) {
        // The destructor's later rollback then finds no open transaction, which it ignores.
        m_letGo = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_milliseconds));
            sqlite3_exec(m_lock, "rollback", nullptr, nullptr, nullptr);
        });
    }
}

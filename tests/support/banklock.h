#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Holds the whole word bank from a connection of its own (BEGIN EXCLUSIVE),
// as another copy of the program in the middle of a change would, until the
// object goes.
class BankLock
{
public:
    explicit BankLock(const QString &path);
    ~BankLock();
    BankLock(const BankLock &) = delete;
    BankLock &operator=(const BankLock &) = delete;

private:
    const QString m_name;
};

// Another program that holds the whole bank as BankLock does, from a thread
// of its own, while the program waits for it on the test's thread. The bank
// is locked once the constructor returns; it is let go after `milliseconds`,
// or when the object goes (untilItGoes). `look`, when given, runs on that
// thread `lookAfterMs` into the lock: it sees what the waiting program shows.
class BankLockFromAThread
{
public:
    static constexpr int untilItGoes = -1;
    BankLockFromAThread(const QString &path, int milliseconds, int lookAfterMs = 0,
                        const std::function<void()> &look = {});
    // Lets go of the bank, if still held, and ends the thread.
    ~BankLockFromAThread();
    BankLockFromAThread(const BankLockFromAThread &) = delete;
    BankLockFromAThread &operator=(const BankLockFromAThread &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_locked = false;
    bool m_going = false;
    std::thread m_thread;
};

// While it lives, connections opened by the program wait only `milliseconds`
// for a locked bank instead of the full time-out, so that a test of a lock
// does not take its seconds; the full time-out is back when it goes, also
// when the test fails early.
class ShortBusyTimeout
{
public:
    explicit ShortBusyTimeout(int milliseconds);
    ~ShortBusyTimeout();
    ShortBusyTimeout(const ShortBusyTimeout &) = delete;
    ShortBusyTimeout &operator=(const ShortBusyTimeout &) = delete;

private:
    const int m_previous;
};

struct sqlite3;

// Another program that begins to use the bank at `path` just as a
// connection of this process starts to run the statement `sql`, and keeps it
// until the object goes, or for `milliseconds` when given: a lock that comes
// between two statements of one command, where no timing could put it.
// Writing holds the whole bank (BEGIN EXCLUSIVE); Reading holds a read, which
// keeps a writer from committing. One at a time.
class LockAtStatement
{
public:
    enum Kind { Writing, Reading };
    static constexpr int untilItGoes = -1;
    LockAtStatement(const QString &path, const QString &sql, Kind kind, int milliseconds = untilItGoes);
    ~LockAtStatement();
    LockAtStatement(const LockAtStatement &) = delete;
    LockAtStatement &operator=(const LockAtStatement &) = delete;

    // The statement ran and met the lock.
    bool taken() const { return m_lock != nullptr; }
    // SQLite calls this as a statement starts on any connection.
    void statementStarts(const char *sql);

private:
    const QByteArray m_path;
    const QByteArray m_sql;
    const Kind m_kind;
    const int m_milliseconds;
    sqlite3 *m_lock = nullptr;
    std::thread m_letGo; // lets go of the lock after m_milliseconds
};

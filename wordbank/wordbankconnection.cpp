/*
 * Gives each WordBankConnection its own Qt SQLite connection and runs statements on SQLite's own
 * handle through the sqlite helpers. query() copies every row into a shared snapshot, kept under a
 * process-unique handle with its own cursor; walkColumn() and PreparedStatement read rows without
 * keeping them. Each open and statement runs inside waiting(), which sets the time m_busyWait
 * allows for a locked bank; while OneWait objects live, those calls draw on one shared allowance.
 * Prepared statements register with their connection so closeConnection() ends them before the
 * database closes. Failures record the database's text and a BankFault derived from the SQLite
 * code and the path.
 */
#include "wordbank/wordbankconnection.h"

#include "wordbank/sqlitestatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

namespace {

// Shared by every connection in milliseconds; a change applies from the next waiting() call.
int busyTimeout = 15000;
// Counts across all connections, so handles never repeat. The first handle is 1, which leaves 0
// meaning none.
RecordSetHandle lastHandle = 0;
// Gives each open its own Qt connection name, even when the same path is reopened.
quint64 lastConnectionNumber = 0;

QString reasonOf(const QSqlError &error)
{
    // The database's own text is preferred, then Qt's general text, then "未知错误".
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("未知错误") : text;
}

QString reasonOf(const sqlite::Outcome &outcome)
{
    return outcome.message.isEmpty() ? QStringLiteral("未知错误") : outcome.message;
}

} // namespace

OneWait::OneWait(WordBankConnection &connection)
    : m_connection(connection)
{
    // Only the first live OneWait starts the shared allowance; nested ones join it. For example,
    // 15000 ms becomes 15,000,000,000 ns.
    if (m_connection.m_sharedWaits++ == 0)
        m_connection.m_sharedWaitLeftNs = qint64(busyTimeout) * 1000000;
}

OneWait::~OneWait()
{
    // Once the count is back to 0, the next waiting() call gets a fresh full allowance.
    --m_connection.m_sharedWaits;
}

const ExecuteResult WordBankConnection::notOpen{false, 0, QStringLiteral("词库没有打开"), BankFault::Other};

template<typename Work>
auto WordBankConnection::waiting(Work work)
{
    // Outside a OneWait every call gets the full timeout; inside one it gets only what is left.
    m_busyWait.allowedNs = m_sharedWaits == 0 ? qint64(busyTimeout) * 1000000 : m_sharedWaitLeftNs;
    m_busyWait.waitedNs = 0;
    auto result = work();
    // Only time spent waiting is subtracted, floored at 0. With 15 s left, a statement that waited
    // 4 s leaves 11 s for the next.
    if (m_sharedWaits > 0)
        m_sharedWaitLeftNs = qMax(qint64(0), m_sharedWaitLeftNs - m_busyWait.waitedNs);
    return result;
}

void WordBankConnection::fail(int sqliteCode, const QString &text)
{
    m_lastError = text;
    m_lastFault = faultOf(sqliteCode, m_path);
}

WordBankConnection::WordBankConnection(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("外部数据库1"));
}

WordBankConnection::~WordBankConnection()
{
    closeConnection();
}

int WordBankConnection::busyTimeoutMs()
{
    return busyTimeout;
}

void WordBankConnection::setBusyTimeoutMs(int milliseconds)
{
    busyTimeout = milliseconds;
}

bool WordBankConnection::isOpen() const
{
    return !m_connectionName.isEmpty();
}

bool WordBankConnection::open(const QString &path)
{
    // Set even when the open fails, so fail() reports faults against the path that was asked for.
    m_path = path;
    const QString name = QStringLiteral("caici-wordbank-%1").arg(++lastConnectionNumber);
    const bool opened = waiting([&] {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: a missing file is an error instead of a new empty bank.
        QUrl address = QUrl::fromLocalFile(path);
        address.setQuery(QStringLiteral("mode=rw"));
        // Full encoding keeps characters of the path intact inside the URI. QSQLITE_OPEN_URI makes
        // SQLite honour mode=rw.
        database.setDatabaseName(address.toString(QUrl::FullyEncoded));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!database.open()) {
            // The native code arrives as text; toInt() gives 0 when it is not a number.
            fail(database.lastError().nativeErrorCode().toInt(), reasonOf(database.lastError()));
            return false;
        }
        // Every statement on it waits for a held bank as m_busyWait allows.
        sqlite::setBusyWait(sqlite::handleOf(database), &m_busyWait);
        // SQLite reads the file only now: this tells a word bank from any
        // other file without writing to it.
        QStringList columns;
        QList<QVariant> cells;
        // `limit 0` returns no rows but still fails when the table or any of the three columns is
        // missing.
        const sqlite::Outcome check = sqlite::query(
            sqlite::handleOf(database), {QStringLiteral("select ID, 词语, 字数 from ciyu limit 0"), {}}, &columns,
            &cells);
        if (check.ok())
            return true;
        fail(check.code, reasonOf(check));
        // A database without the word table or its columns.
        if ((check.code & 0xff) == SQLITE_ERROR && m_lastFault == BankFault::Other)
            m_lastFault = BankFault::NotAWordBank;
        // The rejected connection is closed here, and its name is removed after waiting().
        database.close();
        return false;
    });
    if (!opened) {
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    // The old connection is closed only after the new one has opened, so a failed open leaves it
    // usable.
    closeConnection();
    m_connectionName = name;
    m_handle = sqlite::handleOf(QSqlDatabase::database(name, false));
    m_lastError.clear();
    m_lastFault = BankFault::None;
    return true;
}

void WordBankConnection::closeConnection()
{
    // Record sets are dropped, but snapshots already handed out stay alive through their shared
    // pointers.
    m_recordSets.clear();
    // SQLite closes no connection with a statement still prepared on it.
    for (PreparedStatement *statement : std::exchange(m_prepared, {}))
        statement->end();
    m_handle = nullptr;
    if (m_connectionName.isEmpty())
        return;
    {
        // The QSqlDatabase object is destroyed before removeDatabase() runs.
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

RecordSetHandle WordBankConnection::query(const Statement &statement)
{
    // Returns 0 here without touching lastError().
    if (!isOpen() || statement.text.isEmpty())
        return 0;
    sqlite3 *const handle = m_handle;
    QStringList columns;
    QList<QVariant> cells;
    const sqlite::Outcome outcome = waiting([&] {
        return sqlite::query(handle, statement, &columns, &cells);
    });
    if (!outcome.ok()) {
        fail(outcome.code, reasonOf(outcome));
        return 0;
    }
    const RecordSetHandle recordSet = ++lastHandle;
    // Each record set gets its own cursor, starting at row 0.
    m_recordSets.insert(recordSet,
                        {QSharedPointer<const RecordSetSnapshot>::create(columns, std::move(cells)), 0});
    return recordSet;
}

void WordBankConnection::requery(RecordSetHandle &slot, const Statement &statement)
{
    // The old record set is released even if the new query fails, and `slot` then holds 0.
    release(slot);
    slot = query(statement);
}

bool WordBankConnection::walkColumn(const Statement &statement, const QString &column,
                                    const std::function<void(const QVariant &)> &take)
{
    if (!isOpen() || statement.text.isEmpty()) {
        // Only the text is set; lastFault() keeps its earlier value.
        m_lastError = QStringLiteral("词库没有打开");
        return false;
    }
    sqlite3 *const handle = m_handle;
    const sqlite::Outcome outcome = waiting([&] {
        return sqlite::walkColumn(handle, statement, column, take);
    });
    if (!outcome.ok()) {
        fail(outcome.code, reasonOf(outcome));
        return false;
    }
    return true;
}

ExecuteResult WordBankConnection::execute(const Statement &statement)
{
    // A closed connection always answers with the shared notOpen result, whose fault is Other.
    if (!isOpen())
        return notOpen;
    sqlite3 *const handle = m_handle;
    ExecuteResult result;
    const sqlite::Outcome outcome = waiting([&] {
        return sqlite::execute(handle, statement, &result.rowsChanged);
    });
    return executed(outcome, result.rowsChanged);
}

ExecuteResult WordBankConnection::executed(const sqlite::Outcome &outcome, int rowsChanged)
{
    // A failure returns the same text and fault that lastError() and lastFault() now report.
    if (!outcome.ok()) {
        fail(outcome.code, reasonOf(outcome));
        return {false, 0, m_lastError, m_lastFault};
    }
    return {true, rowsChanged, {}, BankFault::None};
}

std::unique_ptr<PreparedStatement> WordBankConnection::prepare(const Statement &statement)
{
    if (!isOpen())
        return nullptr;
    // The constructor is private, and std::make_unique cannot reach it even from a friend, hence
    // new.
    std::unique_ptr<PreparedStatement> prepared(new PreparedStatement(*this));
    sqlite3 *const handle = m_handle;
    const sqlite::Outcome outcome = waiting([&] {
        // Preparation and binding run inside waiting(), so a locked bank is waited for here too.
        prepared->m_prepared = std::make_unique<sqlite::Prepared>(handle, statement.text);
        return prepared->m_prepared->start(statement.values);
    });
    if (!outcome.ok()) {
        fail(outcome.code, reasonOf(outcome));
        return nullptr;
    }
    // Registered so that closeConnection() can end it. Its destructor unregisters it while the
    // connection lives.
    m_prepared.append(prepared.get());
    return prepared;
}

void WordBankConnection::release(RecordSetHandle handle)
{
    m_recordSets.remove(handle);
}

const WordBankConnection::RecordSet *WordBankConnection::find(RecordSetHandle handle) const
{
    const auto it = m_recordSets.constFind(handle);
    // The pointer stays valid only until m_recordSets next changes.
    return it == m_recordSets.cend() ? nullptr : &it.value();
}

bool WordBankConnection::isAfterLast(RecordSetHandle handle) const
{
    const RecordSet *set = find(handle);
    // An empty record set is after its last row from the start.
    return !set || set->current >= set->rows->rowCount();
}

void WordBankConnection::moveFirst(RecordSetHandle handle)
{
    const auto it = m_recordSets.find(handle);
    if (it != m_recordSets.end())
        it->current = 0;
}

void WordBankConnection::moveNext(RecordSetHandle handle)
{
    const auto it = m_recordSets.find(handle);
    // The cursor stops at rowCount(), one past the last row.
    if (it != m_recordSets.end() && it->current < it->rows->rowCount())
        ++it->current;
}

QVariant WordBankConnection::field(RecordSetHandle handle, const QString &column) const
{
    const RecordSet *set = find(handle);
    if (!set)
        return {};
    return set->rows->value(set->current, set->rows->columnIndex(column));
}

QString WordBankConnection::fieldText(RecordSetHandle handle, const QString &column) const
{
    return valueToText(field(handle, column));
}

QSharedPointer<const RecordSetSnapshot> WordBankConnection::snapshot(RecordSetHandle handle) const
{
    const RecordSet *set = find(handle);
    // Holding the returned pointer keeps the rows alive after release() or a reopen.
    return set ? set->rows : nullptr;
}

PreparedStatement::PreparedStatement(WordBankConnection &connection)
    : m_connection(&connection)
{
}

PreparedStatement::~PreparedStatement()
{
    // Once end() has run, the connection may be gone, so it is not touched.
    if (m_connection)
        m_connection->m_prepared.removeOne(this);
}

void PreparedStatement::end()
{
    // Releases the statement on SQLite before its connection closes.
    m_prepared.reset();
    m_connection = nullptr;
}

ExecuteResult PreparedStatement::execute(const QVariantList &values)
{
    // Every call made after end() fails with notOpen and marks the statement failed.
    if (!m_connection) {
        m_failed = true;
        return WordBankConnection::notOpen;
    }
    int rowsChanged = 0;
    const sqlite::Outcome outcome = m_connection->waiting([&] { return m_prepared->run(values, &rowsChanged); });
    // executed() also sets the connection's lastError() and lastFault() on failure.
    const ExecuteResult result = m_connection->executed(outcome, rowsChanged);
    m_failed = !result.ok;
    return result;
}

bool PreparedStatement::nextRow()
{
    if (!m_connection) {
        m_failed = true;
        return false;
    }
    sqlite::Outcome outcome;
    // A plain end of rows returns false with an ok outcome, so failed() stays false.
    const bool row = m_connection->waiting([&] { return m_prepared->nextRow(&outcome); });
    m_failed = !outcome.ok();
    if (m_failed)
        m_connection->fail(outcome.code, reasonOf(outcome));
    return row;
}

QVariant PreparedStatement::value(int column) const
{
    // After end() the value is always invalid.
    return m_connection ? m_prepared->value(column) : QVariant();
}

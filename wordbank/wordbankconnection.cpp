#include "wordbank/wordbankconnection.h"

#include "wordbank/sqlitestatement.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

namespace {

int busyTimeout = 15000;
RecordSetHandle lastHandle = 0;
quint64 lastConnectionNumber = 0;

QString reasonOf(const QSqlError &error)
{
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
    if (m_connection.m_sharedWaits++ == 0)
        m_connection.m_sharedWaitLeft = busyTimeout;
}

OneWait::~OneWait()
{
    --m_connection.m_sharedWaits;
}

template<typename Work>
auto WordBankConnection::waiting(Work work)
{
    if (m_sharedWaits == 0)
        return work(busyTimeout);
    QElapsedTimer spent;
    spent.start();
    auto result = work(int(m_sharedWaitLeft));
    m_sharedWaitLeft = qMax(qint64(0), m_sharedWaitLeft - spent.elapsed());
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

QSqlDatabase WordBankConnection::database() const
{
    return isOpen() ? QSqlDatabase::database(m_connectionName, false) : QSqlDatabase();
}

bool WordBankConnection::open(const QString &path)
{
    m_path = path;
    const QString name = QStringLiteral("caici-wordbank-%1").arg(++lastConnectionNumber);
    const bool opened = waiting([&](int wait) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: a missing file is an error instead of a new empty bank.
        QUrl address = QUrl::fromLocalFile(path);
        address.setQuery(QStringLiteral("mode=rw"));
        database.setDatabaseName(address.toString(QUrl::FullyEncoded));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(wait));
        if (!database.open()) {
            fail(database.lastError().nativeErrorCode().toInt(), reasonOf(database.lastError()));
            return false;
        }
        // SQLite reads the file only now: this tells a word bank from any
        // other file without writing to it.
        QStringList columns;
        QList<QVariant> cells;
        const sqlite::Outcome check = sqlite::query(
            sqlite::handleOf(database), {QStringLiteral("select ID, 词语, 字数 from ciyu limit 0"), {}}, &columns,
            &cells);
        if (check.ok())
            return true;
        fail(check.code, reasonOf(check));
        // A database without the word table or its columns.
        if ((check.code & 0xff) == SQLITE_ERROR && m_lastFault == BankFault::Other)
            m_lastFault = BankFault::NotAWordBank;
        database.close();
        return false;
    });
    if (!opened) {
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    closeConnection();
    m_connectionName = name;
    m_lastError.clear();
    m_lastFault = BankFault::None;
    return true;
}

void WordBankConnection::closeConnection()
{
    m_recordSets.clear();
    if (m_connectionName.isEmpty())
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

RecordSetHandle WordBankConnection::query(const Statement &statement)
{
    if (!isOpen() || statement.text.isEmpty())
        return 0;
    sqlite3 *handle = sqlite::handleOf(QSqlDatabase::database(m_connectionName, false));
    QStringList columns;
    QList<QVariant> cells;
    const sqlite::Outcome outcome = waiting([&](int wait) {
        sqlite::setBusyTimeout(handle, wait);
        return sqlite::query(handle, statement, &columns, &cells);
    });
    if (!outcome.ok()) {
        fail(outcome.code, reasonOf(outcome));
        return 0;
    }
    const RecordSetHandle recordSet = ++lastHandle;
    m_recordSets.insert(recordSet,
                        {QSharedPointer<const RecordSetSnapshot>::create(columns, std::move(cells)), 0});
    return recordSet;
}

void WordBankConnection::requery(RecordSetHandle &slot, const Statement &statement)
{
    release(slot);
    slot = query(statement);
}

ExecuteResult WordBankConnection::execute(const Statement &statement)
{
    ExecuteResult result;
    if (!isOpen()) {
        result.error = QStringLiteral("词库没有打开");
        result.fault = BankFault::Other;
        return result;
    }
    sqlite3 *handle = sqlite::handleOf(QSqlDatabase::database(m_connectionName, false));
    const sqlite::Outcome outcome = waiting([&](int wait) {
        sqlite::setBusyTimeout(handle, wait);
        return sqlite::execute(handle, statement, &result.rowsChanged);
    });
    if (!outcome.ok()) {
        fail(outcome.code, reasonOf(outcome));
        result.error = m_lastError;
        result.fault = m_lastFault;
        return result;
    }
    result.ok = true;
    return result;
}

void WordBankConnection::release(RecordSetHandle handle)
{
    m_recordSets.remove(handle);
}

const WordBankConnection::RecordSet *WordBankConnection::find(RecordSetHandle handle) const
{
    const auto it = m_recordSets.constFind(handle);
    return it == m_recordSets.cend() ? nullptr : &it.value();
}

bool WordBankConnection::isAfterLast(RecordSetHandle handle) const
{
    const RecordSet *set = find(handle);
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
    return set ? set->rows : nullptr;
}

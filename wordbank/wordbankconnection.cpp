#include "wordbank/wordbankconnection.h"

#include "wordbank/boundvalue.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace {

int busyTimeout = 15000;
RecordSetHandle lastHandle = 0;
quint64 lastConnectionNumber = 0;

QString reasonOf(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("未知错误") : text;
}

bool prepareAndBind(QSqlQuery &query, const Statement &statement)
{
    if (!query.prepare(statement.text))
        return false;
    for (const QVariant &value : statement.values)
        query.addBindValue(boundValue(value));
    return true;
}

// The SQLite connection under Qt's driver (which uses the system's SQLite,
// as this program does); null for another driver.
sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QString sqliteReason(sqlite3 *handle)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    return text.isEmpty() ? QStringLiteral("未知错误") : text;
}

// Binds `value` as Qt's SQLite driver does: text as UTF-16, numbers as they are.
int bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// The value of a field as Qt's SQLite driver gives it.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return QString(static_cast<const QChar *>(sqlite3_column_text16(statement, column)),
                       sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
    }
}

} // namespace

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
    const QString name = QStringLiteral("caici-wordbank-%1").arg(++lastConnectionNumber);
    bool opened = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: a missing file is an error instead of a new empty bank.
        QUrl address = QUrl::fromLocalFile(path);
        address.setQuery(QStringLiteral("mode=rw"));
        database.setDatabaseName(address.toString(QUrl::FullyEncoded));
        database.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout));
        if (!database.open()) {
            m_lastError = reasonOf(database.lastError());
        } else {
            // SQLite reads the file only now: this tells a word bank from
            // any other file without writing to it.
            QSqlQuery check(database);
            if (check.prepare(QStringLiteral("select ID, 词语, 字数 from ciyu limit 0")) && check.exec()) {
                opened = true;
            } else {
                m_lastError = reasonOf(check.lastError());
            }
            check.finish();
            if (!opened)
                database.close();
        }
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    closeConnection();
    m_connectionName = name;
    m_lastError.clear();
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
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!prepareAndBind(query, statement) || !query.exec()) {
        m_lastError = reasonOf(query.lastError());
        return 0;
    }
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns.append(record.fieldName(i));
    QList<QVariant> cells;
    const int columnCount = int(columns.size());
    while (query.next()) {
        for (int i = 0; i < columnCount; ++i)
            cells.append(query.value(i));
    }
    if (query.lastError().isValid()) {
        m_lastError = reasonOf(query.lastError());
        return 0;
    }
    query.finish();
    const RecordSetHandle handle = ++lastHandle;
    m_recordSets.insert(handle, {QSharedPointer<const RecordSetSnapshot>::create(columns, std::move(cells)), 0});
    return handle;
}

void WordBankConnection::requery(RecordSetHandle &slot, const Statement &statement)
{
    release(slot);
    slot = query(statement);
}

bool WordBankConnection::walkColumn(const Statement &statement, const QString &column,
                                    const std::function<void(const QVariant &)> &take)
{
    if (!isOpen() || statement.text.isEmpty()) {
        m_lastError = QStringLiteral("词库没有打开");
        return false;
    }
    // Straight on SQLite: Qt's driver turns every field of a row into a
    // value, text included, where this walk needs one number a row.
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database(m_connectionName, false));
    if (!handle) {
        m_lastError = QStringLiteral("词库没有打开");
        return false;
    }
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare16_v2(handle, statement.text.utf16(), int(statement.text.size() * sizeof(QChar)), &prepared,
                             nullptr)
        != SQLITE_OK) {
        m_lastError = sqliteReason(handle);
        sqlite3_finalize(prepared);
        return false;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> query(prepared, sqlite3_finalize);
    for (int i = 0; i < statement.values.size(); ++i) {
        if (bindValue(prepared, i + 1, boundValue(statement.values[i])) != SQLITE_OK) {
            m_lastError = sqliteReason(handle);
            return false;
        }
    }
    int index = -1;
    for (int i = 0; i < sqlite3_column_count(prepared) && index < 0; ++i) {
        if (QString::fromUtf8(sqlite3_column_name(prepared, i)) == column)
            index = i;
    }
    for (;;) {
        const int step = sqlite3_step(prepared);
        if (step == SQLITE_DONE)
            return true;
        if (step != SQLITE_ROW) {
            m_lastError = sqliteReason(handle);
            return false;
        }
        take(index < 0 ? QVariant() : columnValue(prepared, index));
    }
}

ExecuteResult WordBankConnection::execute(const Statement &statement)
{
    ExecuteResult result;
    if (!isOpen()) {
        result.error = QStringLiteral("词库没有打开");
        return result;
    }
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery query(database);
    if (!prepareAndBind(query, statement) || !query.exec()) {
        result.error = reasonOf(query.lastError());
        m_lastError = result.error;
        return result;
    }
    result.ok = true;
    result.rowsChanged = query.numRowsAffected();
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

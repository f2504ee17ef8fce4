/*
 * Runs the word bank's statements through SQLite's C calls. A Prepared object owns one
 * sqlite3_stmt: start() resets and binds it, nextRow() steps it, value() reads the current row's
 * cells, and run() carries a statement to its end. query(), walkColumn() and execute() each
 * prepare one statement on a handle that handleOf() takes from QtSql. setBusyWait() installs a
 * handler that keeps sleeping while the shared BusyWait still allows time. Failures come back as
 * an Outcome holding SQLite's extended code and message.
 */
#include "wordbank/sqlitestatement.h"

#include <QSqlDatabase>
#include <QElapsedTimer>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

namespace sqlite {

Prepared::Prepared(sqlite3 *handle, const QString &text)
    : m_handle(handle)
{
    const QByteArray sql = text.toUtf8();
    // The byte length is passed, so a text holding NUL is not cut short. For empty text or a lone
    // comment, m_statement stays null while m_code is SQLITE_OK.
    m_code = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &m_statement, nullptr);
}

Prepared::~Prepared()
{
    sqlite3_finalize(m_statement);
}

Outcome Prepared::outcome(int code) const
{
    // ROW and DONE mean a step went well. Any other code is described from the handle, so this
    // must run before another call on the handle replaces its error.
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE)
        return {};
    return {sqlite3_extended_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle))};
}

Outcome Prepared::preparation() const
{
    // A text that prepared to no statement reports SQLITE_ERROR with its own message, since SQLite
    // itself reported success.
    return m_code == SQLITE_OK ? Outcome{SQLITE_ERROR, QStringLiteral("no statement")} : outcome(m_code);
}

Outcome Prepared::start(const QVariantList &values)
{
    if (failed())
        return preparation();
    // The outcome of an earlier run was told when it ended.
    sqlite3_reset(m_statement);
    // Clearing the bindings makes any ? beyond the given values read as NULL instead of keeping a
    // value from the run before.
    sqlite3_clear_bindings(m_statement);
    return outcome(bind(values));
}

bool Prepared::nextRow(Outcome *result)
{
    const int code = sqlite3_step(m_statement);
    *result = outcome(code);
    return code == SQLITE_ROW;
}

Outcome Prepared::run(const QVariantList &values, int *rowsChanged)
{
    *rowsChanged = 0;
    Outcome result = start(values);
    if (!result.ok())
        return result;
    while (nextRow(&result)) {
    }
    // The changed-row count is read only after a run that ended well; otherwise it stays 0.
    if (result.ok())
        *rowsChanged = sqlite3_changes(m_handle);
    // A finished run keeps nothing of the bank locked.
    sqlite3_reset(m_statement);
    return result;
}

int Prepared::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString Prepared::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QVariant Prepared::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
    }
    case SQLITE_NULL:
        // A null QVariant of type QString, so toString() gives an empty text.
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const QByteArrayView bytes(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column));
        QString text = QString::fromUtf8(bytes);
        // fromUtf8 takes a leading U+FEFF for a byte-order mark and drops
        // it; in a word it is one of its characters.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            text.prepend(QChar(0xFEFF));
        return text;
    }
    }
}

int Prepared::bind(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const int code = bindOne(i + 1, values[i]);
        if (code != SQLITE_OK)
            return code;
    }
    return SQLITE_OK;
}

int Prepared::bindOne(int position, const QVariant &value)
{
    // A null QVariant binds SQL NULL, whatever its type.
    if (value.isNull())
        return sqlite3_bind_null(m_statement, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every listed integer type, and bool as 0 or 1, is bound as a 64-bit integer.
        return sqlite3_bind_int64(m_statement, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(m_statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which are needed because the local
        // QByteArray dies when this returns.
        return sqlite3_bind_blob64(m_statement, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(m_statement, position, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

sqlite3 *handleOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The handle is read as a sqlite3 pointer only when the driver names it "sqlite3*", so another
    // driver gives null.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

namespace {

// Called by SQLite each time a statement finds the bank held: waits a
// little, as SQLite's own busy time-out does (short pauses first, then longer
// ones), and says whether to try again.
int waitWhileHeld(void *context, int attempts)
{
    auto *wait = static_cast<BusyWait *>(context);
    const qint64 leftNs = wait->allowedNs - wait->waitedNs;
    if (leftNs <= 0)
        return 0;
    static constexpr int pausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    // Pauses follow the table by attempt number, with 100 ms after the twelfth attempt, and are
    // capped at the time left. For example, with 30 ms allowed and 25 ms waited, attempt 3 plans
    // 10 ms but sleeps 5 ms.
    const qint64 pauseNs =
        std::min<qint64>(leftNs, qint64(attempts < int(std::size(pausesMs)) ? pausesMs[attempts] : 100) * 1000000);
    QElapsedTimer slept;
    slept.start();
    std::this_thread::sleep_for(std::chrono::nanoseconds(pauseNs));
    // The larger of the planned and measured sleep is added, so an early wake still uses up the
    // whole pause.
    wait->waitedNs += std::max(pauseNs, slept.nsecsElapsed());
    return 1;
}

} // namespace

void setBusyWait(sqlite3 *handle, BusyWait *wait)
{
    sqlite3_busy_handler(handle, waitWhileHeld, wait);
}

Outcome query(sqlite3 *handle, const Statement &statement, QStringList *columns, QList<QVariant> *cells)
{
    Prepared rows(handle, statement.text);
    Outcome result = rows.start(statement.values);
    if (!result.ok())
        return result;
    // Column names are read once after start, and cells are appended row after row. The cell of
    // row r and column c sits at r times columnCount plus c.
    const int columnCount = rows.columnCount();
    columns->clear();
    for (int column = 0; column < columnCount; ++column)
        columns->append(rows.columnName(column));
    cells->clear();
    while (rows.nextRow(&result)) {
        for (int column = 0; column < columnCount; ++column)
            cells->append(rows.value(column));
    }
    return result;
}

Outcome walkColumn(sqlite3 *handle, const Statement &statement, const QString &column,
                   const std::function<void(const QVariant &)> &take)
{
    Prepared rows(handle, statement.text);
    Outcome result = rows.start(statement.values);
    if (!result.ok())
        return result;
    int index = -1;
    // The first column with exactly that name is used; with none, index stays -1 and each row
    // hands over an invalid QVariant.
    for (int i = 0; i < rows.columnCount() && index < 0; ++i) {
        if (rows.columnName(i) == column)
            index = i;
    }
    while (rows.nextRow(&result))
        take(index < 0 ? QVariant() : rows.value(index));
    return result;
}

Outcome execute(sqlite3 *handle, const Statement &statement, int *rowsChanged)
{
    // The temporary Prepared is finalized as soon as the run returns.
    return Prepared(handle, statement.text).run(statement.values, rowsChanged);
}

} // namespace sqlite

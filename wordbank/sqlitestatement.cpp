#include "wordbank/sqlitestatement.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

namespace sqlite {

namespace {

// One prepared statement, finalized when it goes.
class Prepared
{
public:
    Prepared(sqlite3 *handle, const QString &text)
        : m_handle(handle)
    {
        const QByteArray sql = text.toUtf8();
        m_code = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &m_statement, nullptr);
    }
    ~Prepared() { sqlite3_finalize(m_statement); }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    sqlite3_stmt *get() const { return m_statement; }
    // A text without a statement (empty, or only a comment) prepares to none.
    bool failed() const { return m_code != SQLITE_OK || !m_statement; }
    // The outcome of the call that gave `code`.
    Outcome outcome(int code) const
    {
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE)
            return {};
        return {sqlite3_extended_errcode(m_handle), QString::fromUtf8(sqlite3_errmsg(m_handle))};
    }
    Outcome preparation() const
    {
        return m_code == SQLITE_OK ? Outcome{SQLITE_ERROR, QStringLiteral("no statement")} : outcome(m_code);
    }

    int bind(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i) {
            const int code = bindOne(i + 1, values[i]);
            if (code != SQLITE_OK)
                return code;
        }
        return SQLITE_OK;
    }

private:
    int bindOne(int position, const QVariant &value)
    {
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
            return sqlite3_bind_int64(m_statement, position, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(m_statement, position, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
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

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    int m_code = SQLITE_OK;
};

QVariant cell(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(statement, column));
    }
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const QByteArrayView bytes(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                   sqlite3_column_bytes(statement, column));
        QString text = QString::fromUtf8(bytes);
        // fromUtf8 takes a leading U+FEFF for a byte-order mark and drops
        // it; in a word it is one of its characters.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            text.prepend(QChar(0xFEFF));
        return text;
    }
    }
}

} // namespace

sqlite3 *handleOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void setBusyTimeout(sqlite3 *handle, int milliseconds)
{
    sqlite3_busy_timeout(handle, milliseconds);
}

Outcome query(sqlite3 *handle, const Statement &statement, QStringList *columns, QList<QVariant> *cells)
{
    Prepared prepared(handle, statement.text);
    if (prepared.failed())
        return prepared.preparation();
    if (const int code = prepared.bind(statement.values); code != SQLITE_OK)
        return prepared.outcome(code);
    sqlite3_stmt *const rows = prepared.get();
    const int columnCount = sqlite3_column_count(rows);
    columns->clear();
    for (int column = 0; column < columnCount; ++column)
        columns->append(QString::fromUtf8(sqlite3_column_name(rows, column)));
    cells->clear();
    int code;
    while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
        for (int column = 0; column < columnCount; ++column)
            cells->append(cell(rows, column));
    }
    return prepared.outcome(code);
}

Outcome execute(sqlite3 *handle, const Statement &statement, int *rowsChanged)
{
    *rowsChanged = 0;
    Prepared prepared(handle, statement.text);
    if (prepared.failed())
        return prepared.preparation();
    if (const int code = prepared.bind(statement.values); code != SQLITE_OK)
        return prepared.outcome(code);
    int code;
    while ((code = sqlite3_step(prepared.get())) == SQLITE_ROW) {
    }
    if (code == SQLITE_DONE)
        *rowsChanged = sqlite3_changes(handle);
    return prepared.outcome(code);
}

} // namespace sqlite

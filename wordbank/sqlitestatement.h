#pragma once

#include "wordbank/statements.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// Runs the word bank's statements with SQLite's own calls on the connection
// that QtSql opened. Texts go in and come out as UTF-8, exactly as typed:
// QtSql's driver passes them as UTF-16, where SQLite takes a leading U+FEFF
// or U+FFFE for a byte-order mark (dropping it, or swapping every character
// after it) and reads U+FFFE and U+FFFF back as U+FFFD.
namespace sqlite {

// SQLite's extended result code (0 for success) and its message.
struct Outcome
{
    int code = 0;
    QString message;
    bool ok() const { return code == 0; }
};

// One statement prepared on a connection, finalized when it goes. It can be
// run again and again with new values, as an import does for each word.
class Prepared
{
public:
    Prepared(sqlite3 *handle, const QString &text);
    ~Prepared();
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    // A text without a statement (empty, or only a comment) prepares to none.
    bool failed() const { return m_code != 0 || !m_statement; }
    // Why it failed.
    Outcome preparation() const;

    // Readies the statement for a new run with `values` for its ?s in order.
    Outcome start(const QVariantList &values);
    // Moves to the next row of the run: true while there is one; false at
    // the end and on a failure, which `outcome` then tells.
    bool nextRow(Outcome *outcome);
    // Runs the statement to its end with `values` and counts the rows it
    // changed.
    Outcome run(const QVariantList &values, int *rowsChanged);

    int columnCount() const;
    QString columnName(int column) const;
    // A cell of the current row: integers read as qint64, reals as double,
    // texts as QString, binary values as QByteArray and NULL as a null text.
    QVariant value(int column) const;

private:
    Outcome outcome(int code) const;
    int bind(const QVariantList &values);
    int bindOne(int position, const QVariant &value);

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    int m_code = 0;
};

// The SQLite connection behind an open QtSql connection; null when there is
// none.
sqlite3 *handleOf(const QSqlDatabase &database);

// How long the statements of a connection may wait for a bank that another
// program holds, and how long they have waited. Only the time spent waiting
// counts, not the time the statements take to run.
struct BusyWait
{
    qint64 allowedNs = 0;
    qint64 waitedNs = 0;
};

// From now on the statements of `handle` wait for a held bank while `wait`
// allows, and add the time they waited to it. `wait` must live as long as
// the connection.
void setBusyWait(sqlite3 *handle, BusyWait *wait);

// Runs a query and reads all its rows: the column names, and the cells row
// after row, read as Prepared::value reads them.
Outcome query(sqlite3 *handle, const Statement &statement, QStringList *columns, QList<QVariant> *cells);

// Runs a query and hands `take` the cell of its column `column` (by exact
// name) row after row, keeping nothing; an invalid value where the result has
// no such column.
Outcome walkColumn(sqlite3 *handle, const Statement &statement, const QString &column,
                   const std::function<void(const QVariant &)> &take);

// Runs a statement that changes the table and counts the rows it changed.
Outcome execute(sqlite3 *handle, const Statement &statement, int *rowsChanged);

} // namespace sqlite

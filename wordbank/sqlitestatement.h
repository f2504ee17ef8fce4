#pragma once

#include "wordbank/statements.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
struct sqlite3;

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

// The SQLite connection behind an open QtSql connection; null when there is
// none.
sqlite3 *handleOf(const QSqlDatabase &database);

// How long the next statements wait for a bank that another program holds;
// 0 does not wait at all.
void setBusyTimeout(sqlite3 *handle, int milliseconds);

// Runs a query and reads all its rows: the column names, and the cells row
// after row. Integers read as qint64, reals as double, texts as QString,
// binary values as QByteArray and NULL as a null text.
Outcome query(sqlite3 *handle, const Statement &statement, QStringList *columns, QList<QVariant> *cells);

// Runs a statement that changes the table and counts the rows it changed.
Outcome execute(sqlite3 *handle, const Statement &statement, int *rowsChanged);

} // namespace sqlite

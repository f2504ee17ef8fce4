/*
 * Reads a word bank's decks, difficulties and table names through short-lived SQLite connections
 * kept apart from the program's own. Each reader hands a query and a row callback to eachRow,
 * which opens a uniquely named connection, feeds every row to the callback and removes the
 * connection before returning. Readers can therefore be called in any order and as often as
 * needed. Text columns are selected as blobs and decoded as UTF-8 from their stored bytes.
 */
#include "tests/support/bankdecks.h"

#include "wordbank/decks/deckschema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Runs `sql` on a connection of its own to `path` and hands `take` each row.
template<typename Take>
void eachRow(const QString &path, const QString &sql, Take take)
{
    // The counter gives each call its own connection name (bankdecks-1, then bankdecks-2, and so
    // on), so no two calls share a registered connection.
    static int number = 0;
    const QString name = QStringLiteral("bankdecks-%1").arg(++number);
    {
        // The inner scope destroys the database and query handles before removeDatabase runs; Qt
        // expects no handle to a connection to be alive when it is removed.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // A failure to open or to run the query aborts through qFatal instead of returning partial
        // rows.
        if (!database.open())
            qFatal("cannot open %s: %s", qPrintable(path), qPrintable(database.lastError().text()));
        QSqlQuery query(database);
        if (!query.exec(sql))
            qFatal("cannot run %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        while (query.next())
            take(query);
        // Releases the result set before the connection is closed.
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString text(const QSqlQuery &query, int column)
{
    // The columns are cast to blob in SQL, so the bytes are decoded here as UTF-8 rather than
    // converted by the driver.
    return QString::fromUtf8(query.value(column).toByteArray());
}

} // namespace

QMap<QString, QStringList> decksAt(const QString &path)
{
    QMap<QString, QStringList> decks;
    // This first pass adds every deck with an empty list, so a deck that no link row names still
    // appears in the result.
    eachRow(path, QStringLiteral("select cast(名称 as blob) from fenlei"),
            [&](const QSqlQuery &query) { decks[text(query, 0)]; });
    // The inner joins leave out link rows whose deck or word row is absent. operator[] creates any
    // missing entry, and a word linked twice to one deck is appended twice.
    eachRow(path,
            QStringLiteral("select cast(f.名称 as blob), cast(c.词语 as blob) from fenleiciyu x "
                           "join fenlei f on f.ID = x.fenleiID join ciyu c on c.ID = x.ciyuID"),
            [&](const QSqlQuery &query) { decks[text(query, 0)].append(text(query, 1)); });
    // Sorts each deck's list so a comparison does not depend on row order.
    for (QStringList &words : decks)
        std::sort(words.begin(), words.end());
    return decks;
}

QMap<QString, QString> difficultiesAt(const QString &path)
{
    QMap<QString, QString> difficulties;
    // Difficulty rows whose word is gone are dropped by the join. insert replaces an existing key,
    // so if two rows name the same word, the row read last wins.
    eachRow(path,
            QStringLiteral("select cast(c.词语 as blob), cast(n.难度 as blob) from nandu n join ciyu c on c.ID = n.ciyuID"),
            [&](const QSqlQuery &query) { difficulties.insert(text(query, 0), text(query, 1)); });
    return difficulties;
}

int deckTablesAt(const QString &path)
{
    int count = 0;
    // The count is taken from the first column. It stays 0 if the statement yields no row, and if
    // there are several rows the last one's value is kept.
    eachRow(path, deckschema::countTablesStatement(),
            [&](const QSqlQuery &query) { count = query.value(0).toInt(); });
    return count;
}

QStringList tablesAt(const QString &path)
{
    QStringList tables;
    {
        // Unlike eachRow, a failure to open yields an empty list instead of aborting. The query
        // runs from the QSqlQuery constructor.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tables"));
        database.setDatabaseName(path);
        if (database.open()) {
            // like 'sqlite%' drops SQLite's own tables, such as sqlite_sequence.
            QSqlQuery query(QStringLiteral("select name from sqlite_master where type='table' "
                                           "and name not like 'sqlite%' order by name"),
                            database);
            while (query.next())
                tables.append(query.value(0).toString());
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tables"));
    return tables;
}

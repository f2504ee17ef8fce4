/*
 * Builds a word bank file in a temporary folder and makes that folder the program directory while
 * the object lives. It reads or changes the file through short-lived SQLite connections of its
 * own. Each access goes through withDatabase, which opens a connection under a new name and
 * removes it afterwards, so no connection outlives the call that made it. Any failure of a
 * database or file step ends the test with qFatal. Texts are read back as raw bytes and decoded
 * here, so that unusual code points come back as stored.
 */
#include "tests/support/tempwordbank.h"

#include "platform/files.h"
#include "wordbank/wordbankbuilder.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Runs `work` on a connection of its own to `path`.
template<typename Work>
void withDatabase(const QString &path, Work work)
{
    // The counter gives each connection a new name, because Qt connection names must be unique
    // while registered; for example, the third call uses tempwordbank-3.
    static int number = 0;
    const QString name = QStringLiteral("tempwordbank-%1").arg(++number);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open())
            qFatal("cannot open %s: %s", qPrintable(path), qPrintable(database.lastError().text()));
        work(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        qFatal("cannot prepare %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    // Values are bound by position, in the order of the ? placeholders.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("cannot run %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
}

// A text as the file holds it: read as bytes, so that QtSql's UTF-16 reading
// does not turn U+FFFE or U+FFFF into U+FFFD nor drop a leading U+FEFF.
QString storedText(const QVariant &bytes)
{
    const QByteArray utf8 = bytes.toByteArray();
    QString text = QString::fromUtf8(utf8);
    // When the bytes begin with the UTF-8 encoding of U+FEFF, that character is put at the front
    // of the decoded text.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

} // namespace

TempWordBank::TempWordBank(const QStringList &words)
    : m_previousDirectory(QDir::currentPath())
{
    if (!m_folder.isValid())
        qFatal("cannot make a temporary folder");
    QString error;
    // The bank is built at path() before the folder is entered. The previous current directory is
    // already stored, so the destructor can go back to it.
    if (!createWordBank(path(), words, &error))
        qFatal("cannot make a word bank: %s", qPrintable(error));
    enterProgramDirectory(m_folder.path());
}

TempWordBank::~TempWordBank()
{
    enterProgramDirectory(m_previousDirectory);
}

QString TempWordBank::path() const
{
    // The file name is fixed, so replaceWithBytes, replaceWithFolder, remove and bytes all act on
    // the same entry.
    return m_folder.filePath(QStringLiteral("caici.mdb"));
}

QStringList TempWordBank::wordsAt(const QString &path)
{
    QStringList words;
    withDatabase(path, [&](QSqlDatabase &database) {
        QSqlQuery query(database);
        // Casting to blob makes the column come back as bytes for storedText.
        run(query, QStringLiteral("select cast(词语 as blob) from ciyu order by ID"), {});
        while (query.next())
            words.append(storedText(query.value(0)));
    });
    return words;
}

QList<TempWordBank::Row> TempWordBank::rows() const
{
    QList<Row> rows;
    withDatabase(path(), [&](QSqlDatabase &database) {
        QSqlQuery query(database);
        run(query, QStringLiteral("select ID, cast(词语 as blob), cast(字数 as blob) from ciyu order by ID"), {});
        while (query.next())
            rows.append({query.value(0).toLongLong(), storedText(query.value(1)), storedText(query.value(2))});
    });
    return rows;
}

QStringList TempWordBank::words() const
{
    return wordsAt(path());
}

void TempWordBank::exec(const QString &sql, const QVariantList &values) const
{
    withDatabase(path(), [&](QSqlDatabase &database) {
        QSqlQuery query(database);
        run(query, sql, values);
    });
}

qint64 TempWordBank::insert(const QString &word, const QString &count) const
{
    qint64 id = 0;
    withDatabase(path(), [&](QSqlDatabase &database) {
        QSqlQuery query(database);
        run(query, QStringLiteral("insert into ciyu(词语,字数) values(?,?)"), {word, count});
        // lastInsertId is read inside the lambda, while the connection is still open.
        id = query.lastInsertId().toLongLong();
    });
    return id;
}

void TempWordBank::fill(int count, const QString &prefix) const
{
    withDatabase(path(), [&](QSqlDatabase &database) {
        // All the inserts share one transaction. For example, count 3 with prefix 词 adds 词1, 词2
        // and 词3, each with the count text 2; 词10 would get 3.
        database.transaction();
        QSqlQuery query(database);
        if (!query.prepare(QStringLiteral("insert into ciyu(词语,字数) values(?,?)")))
            qFatal("cannot prepare the fill");
        for (int i = 1; i <= count; ++i) {
            const QString word = prefix + QString::number(i);
            // The one prepared query is reused, with both values bound anew for each row.
            query.addBindValue(word);
            query.addBindValue(QString::number(word.size()));
            if (!query.exec())
                qFatal("cannot fill: %s", qPrintable(query.lastError().text()));
        }
        database.commit();
    });
}

void TempWordBank::replaceWithBytes(const QByteArray &bytes) const
{
    // Clears any file or folder at the path first, so the write creates a fresh file.
    remove();
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path()));
}

void TempWordBank::replaceWithFolder() const
{
    remove();
    QDir(m_folder.path()).mkdir(QStringLiteral("caici.mdb"));
}

void TempWordBank::remove() const
{
    QFile::remove(path());
    // Removes whichever of a file or an empty folder is at the path; the call that does not apply
    // just returns false.
    QDir(m_folder.path()).rmdir(QStringLiteral("caici.mdb"));
}

QByteArray TempWordBank::bytes() const
{
    QFile file(path());
    // Returns an empty array when the file cannot be opened, for example after remove().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#include "wordbank/wordbankbuilder.h"

#include "platform/conversions.h"
#include "wordbank/sqlitestatement.h"
#include "wordbank/statements.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

QString wordTableDefinition()
{
    // AUTOINCREMENT: an ID is never given again after its word is deleted.
    return QStringLiteral("create table ciyu (ID integer primary key autoincrement, 词语 text, 字数 text)");
}

namespace {

// The words go in as the program's own statements put them: in UTF-8,
// exactly as written.
sqlite::Outcome fillTable(sqlite3 *handle, const QStringList &words)
{
    int changed = 0;
    sqlite::Outcome outcome = sqlite::execute(handle, {wordTableDefinition(), {}}, &changed);
    if (outcome.ok())
        outcome = sqlite::execute(handle, statements::beginChanges(), &changed);
    if (!outcome.ok())
        return outcome;
    {
        sqlite::Prepared insert(handle, statements::insertWord({}, {}).text);
        if (insert.failed())
            return insert.preparation();
        for (const QString &word : words) {
            outcome = insert.run({word, integerToText(characterCount(word))}, &changed);
            if (!outcome.ok())
                return outcome;
        }
    }
    return sqlite::execute(handle, statements::commitChanges(), &changed);
}

bool fillDatabase(const QString &path, const QStringList &words, QString *error)
{
    const QString name = QStringLiteral("caici-builder-") + path;
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open()) {
            *error = database.lastError().text();
        } else {
            const sqlite::Outcome outcome = fillTable(sqlite::handleOf(database), words);
            ok = outcome.ok();
            if (!ok)
                *error = outcome.message;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool createWordBank(const QString &path, const QStringList &words, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!fillDatabase(partial, words, error)) {
        QFile::remove(partial);
        return false;
    }
    // rename() refuses to replace a file that appeared meanwhile.
    if (!QFile::rename(partial, path)) {
        *error = QStringLiteral("cannot move %1 into place").arg(partial);
        QFile::remove(partial);
        return false;
    }
    return true;
}

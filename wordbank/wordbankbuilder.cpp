/*
 * Builds a new word bank file. Both public functions go through createBank, which refuses an
 * existing path, fills a ".partial" file through a temporary Qt SQLite connection and renames it
 * into place only on success. fillTables creates the word table, opens one transaction and inserts
 * every word with a single prepared insert. With a library it also records each word's row ID, so
 * that fillDecks can create the deck tables, add the decks, place their words and set difficulties
 * before the one commit. Any failing step returns its outcome at once without committing, and the
 * partial file is then removed.
 */
#include "wordbank/wordbankbuilder.h"

#include "platform/conversions.h"
#include "wordbank/decks/librarystatements.h"
#include "wordbank/sqlitestatement.h"
#include "wordbank/statements.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <sqlite3.h>

QString wordTableDefinition()
{
    // AUTOINCREMENT: an ID is never given again after its word is deleted.
    return QStringLiteral("create table ciyu (ID integer primary key autoincrement, 词语 text, 字数 text)");
}

namespace {

// Runs a query that gives one number, such as an ID.
sqlite::Outcome queryNumber(sqlite3 *handle, const Statement &statement, qint64 *number)
{
    QStringList columns;
    QList<QVariant> cells;
    sqlite::Outcome outcome = sqlite::query(handle, statement, &columns, &cells);
    // Exactly one cell is required. A query that finds no row, or more than one value, becomes
    // SQLITE_ERROR naming the statement and the count: two matching rows give "… gave 2 values".
    if (outcome.ok() && cells.size() != 1)
        outcome = {SQLITE_ERROR, QStringLiteral("%1 gave %2 values").arg(statement.text).arg(cells.size())};
    // cells.first() is only reached when there is exactly one cell.
    if (outcome.ok())
        *number = cells.first().toLongLong();
    return outcome;
}

// The decks of the library, in the tables of decks, with the difficulty of
// every word; `ids` gives each word's ID in the word table.
sqlite::Outcome fillDecks(sqlite3 *handle, const Library &library, const QHash<QString, qint64> &ids)
{
    int changed = 0;
    sqlite::Outcome outcome;
    // The deck tables are created first. Each creation statement runs with no values.
    for (const QString &create : deckschema::createStatements()) {
        outcome = sqlite::execute(handle, {create, {}}, &changed);
        if (!outcome.ok())
            return outcome;
    }
    for (const LibraryDeck &deck : library.decks) {
        // The deck is added by name, and its new ID is then read back by that same name.
        outcome = sqlite::execute(handle, librarystatements::addDeck(deck.name), &changed);
        qint64 deckId = 0;
        if (outcome.ok())
            outcome = queryNumber(handle, librarystatements::deckId(deck.name), &deckId);
        if (!outcome.ok())
            return outcome;
        // The zeros only build the statement to take its text. One prepared placement serves all
        // words of this deck, with deck ID and word ID bound on each run.
        sqlite::Prepared place(handle, librarystatements::placeWord(0, 0).text);
        if (place.failed())
            return place.preparation();
        for (const LibraryWord &word : deck.words) {
            // A word not found in `ids` is bound as 0, the default of QHash::value().
            outcome = place.run({deckId, ids.value(word.word)}, &changed);
            if (!outcome.ok())
                return outcome;
        }
    }
    // As with the placement, the placeholder values only supply the statement's text.
    sqlite::Prepared difficulty(handle, librarystatements::setDifficulty(0, Difficulty::Easy).text);
    if (difficulty.failed())
        return difficulty.preparation();
    for (const LibraryWord &word : library.words()) {
        outcome = difficulty.run({ids.value(word.word), difficultyText(word.difficulty)}, &changed);
        if (!outcome.ok())
            return outcome;
    }
    return outcome;
}

// The words go in as the program's own statements put them: in UTF-8,
// exactly as written; with a library, its decks go in beside them in the
// same transaction.
sqlite::Outcome fillTables(sqlite3 *handle, const QStringList &words, const Library *library)
{
    int changed = 0;
    // The table is created before the transaction begins, so the creation is not part of it.
    sqlite::Outcome outcome = sqlite::execute(handle, {wordTableDefinition(), {}}, &changed);
    if (outcome.ok())
        outcome = sqlite::execute(handle, statements::beginChanges(), &changed);
    if (!outcome.ok())
        return outcome;
    QHash<QString, qint64> ids;
    {
        // The inner block ends the prepared insert before the decks are filled and the changes are
        // committed.
        sqlite::Prepared insert(handle, statements::insertWord({}, {}).text);
        if (insert.failed())
            return insert.preparation();
        for (const QString &word : words) {
            // The count is bound as text, for example "4" for a four-character word.
            outcome = insert.run({word, integerToText(characterCount(word))}, &changed);
            if (!outcome.ok())
                return outcome;
            // The row ID SQLite has just assigned. If a word appears twice in `words`, its later
            // row's ID replaces the earlier one.
            if (library)
                ids.insert(word, sqlite3_last_insert_rowid(handle));
        }
    }
    if (library) {
        outcome = fillDecks(handle, *library, ids);
        if (!outcome.ok())
            return outcome;
    }
    // Reached only when every insert and deck step succeeded.
    return sqlite::execute(handle, statements::commitChanges(), &changed);
}

bool fillDatabase(const QString &path, const QStringList &words, const Library *library, QString *error)
{
    // The path in the name keeps builds of different files apart in Qt's registry of connections.
    const QString name = QStringLiteral("caici-builder-") + path;
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open()) {
            *error = database.lastError().text();
        } else {
            const sqlite::Outcome outcome = fillTables(sqlite::handleOf(database), words, library);
            ok = outcome.ok();
            if (!ok)
                *error = outcome.message;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Makes the bank under a temporary name and moves it into place.
bool createBank(const QString &path, const QStringList &words, const Library *library, QString *error)
{
    // `error` may be null. Messages then go to a local string and are dropped.
    QString ignored;
    if (!error)
        error = &ignored;
    const QFileInfo target(path);
    // exists() follows links and reports false for a dangling symlink, so a link is refused
    // separately.
    if (target.exists() || target.isSymLink()) {
        *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    const QString partial = path + QStringLiteral(".partial");
    // A partial file left by an earlier run is cleared before filling.
    QFile::remove(partial);
    if (!fillDatabase(partial, words, library, error)) {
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

} // namespace

bool createWordBank(const QString &path, const QStringList &words, QString *error)
{
    return createBank(path, words, nullptr, error);
}

// The words go in the order of library.words(). Passing the library makes fillTables record IDs
// and fill the decks.
bool createWordBankFromLibrary(const QString &path, const Library &library, QString *error)
{
    QStringList words;
    for (const LibraryWord &word : library.words())
        words.append(word.word);
    return createBank(path, words, &library, error);
}

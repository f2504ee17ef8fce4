/*
 * Reads and writes the deck and difficulty tables over one WordBankConnection, and shapes deck
 * names before they reach the bank. Every read first calls hasDeckTables: when the tables are
 * absent it answers as a bank with no decks instead of querying them, and a refused query makes it
 * return nullopt or false. Writes go through write(), which begins a transaction, creates the deck
 * tables if needed, runs the given work, and then commits or rolls back everything together. A
 * DeckWrite reports one of three outcomes: success with rows and an ID, a name problem caught
 * before anything ran, or the bank's error and fault. The free name helpers never touch the
 * connection: usableDeckName repairs text from files, while deckNameShapeProblem only reports.
 */
#include "wordbank/decks/deckstore.h"

#include "platform/conversions.h"
#include "wordbank/decks/deckstatements.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

#include <QFileInfo>

namespace {

// The rows of one query, or null when the bank refused it; the connection
// keeps no record set of it.
QSharedPointer<const RecordSetSnapshot> rowsOf(WordBankConnection &connection, const Statement &statement)
{
    // A handle of 0 is the refusal. The snapshot is taken before the handle is released, because
    // the returned pointer is what the caller reads after the handle is gone.
    const RecordSetHandle handle = connection.query(statement);
    if (handle == 0)
        return nullptr;
    QSharedPointer<const RecordSetSnapshot> rows = connection.snapshot(handle);
    connection.release(handle);
    return rows;
}

// Copies only the bank's error and fault. ok stays false and problem stays None, so a caller can
// tell a refusal by the bank from a refused name.
DeckWrite failedWith(const ExecuteResult &result)
{
    DeckWrite write;
    write.error = result.error;
    write.fault = result.fault;
    return write;
}

// Runs one statement per word, counting the rows they changed; the first
// the bank refuses ends the run with its error.
template<typename StatementFor>
DeckWrite executeForEach(WordBankConnection &connection, const QList<qint64> &wordIds, StatementFor statementFor)
{
    // rowsChanged is the sum over all statements. For example, three words whose statements change
    // 1, 0 and 1 rows give 2. An empty list runs nothing and is ok with 0. On a failure the
    // partial count is dropped, and write() rolls back what ran.
    DeckWrite result;
    for (const qint64 word : wordIds) {
        const ExecuteResult done = connection.execute(statementFor(word));
        if (!done.ok)
            return failedWith(done);
        result.rowsChanged += done.rowsChanged;
    }
    result.ok = true;
    return result;
}

// Used twice: usableDeckName turns these characters into spaces, and deckNameShapeProblem refuses
// any name that holds one. "、" is also the separator decksOfCell splits on.
const QList<QChar> forbiddenInNames = {u'、', u'\n', u'\r', u'\t'};

} // namespace

// TooLong fills in the current limit. None falls through to the empty string.
QString deckNameProblemText(DeckNameProblem problem)
{
    switch (problem) {
    case DeckNameProblem::Empty:
        return QStringLiteral("分类名称不能为空！");
    case DeckNameProblem::TooLong:
        return QStringLiteral("分类名称最多%1个字！").arg(deckschema::maxDeckNameLength);
    case DeckNameProblem::BadCharacter:
        return QStringLiteral("分类名称不能含有“、”或换行！");
    case DeckNameProblem::Taken:
        return QStringLiteral("已经有这个分类了！");
    case DeckNameProblem::None:
        break;
    }
    return {};
}

QString cleanDeckName(const QString &name)
{
    return name.trimmed();
}

QString usableDeckName(const QString &name)
{
    // Forbidden characters become spaces before trimming, so "动物\n" ends as "动物" and "甲、乙" stays
    // two words apart as "甲 乙".
    QString usable = name;
    for (const QChar c : forbiddenInNames)
        usable.replace(c, u' ');
    usable = cleanDeckName(usable);
    // Cut by characters, never inside one outside the BMP.
    QString cut;
    int characters = 0;
    // Counts characters, not code units: a high surrogate followed by another unit takes both as
    // one character. Were the limit 3, "ab😀c" would keep "ab😀", which is four code units. A lone
    // high surrogate at the end counts as one.
    for (qsizetype i = 0; i < usable.size() && characters < deckschema::maxDeckNameLength; ++characters) {
        const qsizetype length = usable[i].isHighSurrogate() && i + 1 < usable.size() ? 2 : 1;
        cut += usable.mid(i, length);
        i += length;
    }
    // Trimmed again because the cut can end on a space: "ab c" cut at 3 characters gives "ab ",
    // which becomes "ab".
    return cleanDeckName(cut);
}

QStringList decksOfCell(const QString &cell)
{
    QStringList decks;
    // Duplicates are compared after repair, so "动物、 动物 、" yields just ["动物"]. Empty pieces such as
    // those from "、、" are dropped.
    for (const QString &piece : cell.split(u'、')) {
        const QString name = usableDeckName(piece);
        if (!name.isEmpty() && !decks.contains(name))
            decks.append(name);
    }
    return decks;
}

QString deckNameForFile(const QString &path)
{
    // completeBaseName removes only the last suffix, so "a.b.txt" becomes "a.b".
    const QString name = usableDeckName(QFileInfo(path).completeBaseName());
    return name.isEmpty() ? QStringLiteral("导入的词语") : name;
}

// Checks run in this order: empty, forbidden character, length; the first that applies is
// returned. A name with a tab that is also too long reports BadCharacter. Surrounding spaces are
// not checked here, so callers pass a cleaned name.
DeckNameProblem deckNameShapeProblem(const QString &name)
{
    if (name.isEmpty())
        return DeckNameProblem::Empty;
    for (const QChar c : forbiddenInNames) {
        if (name.contains(c))
            return DeckNameProblem::BadCharacter;
    }
    if (characterCount(name) > deckschema::maxDeckNameLength)
        return DeckNameProblem::TooLong;
    return DeckNameProblem::None;
}

DeckStore::DeckStore(WordBankConnection &connection)
    : m_connection(connection)
{
}

std::optional<bool> DeckStore::hasDeckTables()
{
    // nullopt only when the count query is refused. Otherwise it is true only when a row came back
    // and its first value is 3.
    const auto rows = rowsOf(m_connection, {deckschema::countTablesStatement(), {}});
    if (!rows)
        return std::nullopt;
    return rows->rowCount() > 0 && rows->value(0, 0).toLongLong() == 3;
}

std::optional<QList<Deck>> DeckStore::decks()
{
    const std::optional<bool> tables = hasDeckTables();
    if (!tables)
        return std::nullopt;
    QList<Deck> decks;
    if (!*tables)
        return decks;
    const auto names = rowsOf(m_connection, deckstatements::deckNames());
    // The counts query runs only when the names query succeeded.
    const auto counts = names ? rowsOf(m_connection, deckstatements::deckWordCounts()) : nullptr;
    if (!names || !counts)
        return std::nullopt;
    QHash<qint64, qint64> wordCounts;
    for (qsizetype row = 0; row < counts->rowCount(); ++row)
        wordCounts.insert(counts->value(row, 0).toLongLong(), counts->value(row, 1).toLongLong());
    decks.reserve(names->rowCount());
    for (qsizetype row = 0; row < names->rowCount(); ++row) {
        const qint64 id = names->value(row, 0).toLongLong();
        decks.append({id, names->text(row, 1), wordCounts.value(id)});
    }
    return decks;
}

std::optional<QList<qint32>> DeckStore::wordIds(const QList<qint64> &deckIds, std::optional<Difficulty> difficulty)
{
    const std::optional<bool> tables = hasDeckTables();
    if (!tables)
        return std::nullopt;
    QList<qint32> ids;
    // Without tables, a deck or a real difficulty can match no word, so the answer is empty.
    // Difficulty::None matches every word, so the filter is dropped and the whole bank is walked.
    if (!*tables) {
        // No deck holds a word yet, and no word has a difficulty.
        if (!deckIds.isEmpty() || (difficulty && *difficulty != Difficulty::None))
            return ids;
        difficulty.reset();
    }
    // A bank without tables always gets the unfiltered form of the statement.
    const Statement statement = *tables ? deckstatements::wordIds(deckIds, difficulty)
                                        : deckstatements::wordIds({}, std::nullopt);
    const bool walked = m_connection.walkColumn(statement, QStringLiteral("ID"), [&ids](const QVariant &id) {
        ids.append(qint32(id.toLongLong()));
    });
    if (!walked)
        return std::nullopt;
    return ids;
}

std::optional<QList<Deck>> DeckStore::decksOfWord(qint64 wordId)
{
    const std::optional<bool> tables = hasDeckTables();
    if (!tables)
        return std::nullopt;
    QList<Deck> decks;
    // Without tables the result is an empty list, not nullopt, because only a refused query counts
    // as failure.
    if (!*tables)
        return decks;
    const auto rows = rowsOf(m_connection, deckstatements::decksOfWord(wordId));
    if (!rows)
        return std::nullopt;
    for (qsizetype row = 0; row < rows->rowCount(); ++row)
        decks.append({rows->value(row, 0).toLongLong(), rows->text(row, 1), 0});
    return decks;
}

std::optional<Difficulty> DeckStore::difficultyOf(qint64 wordId)
{
    const std::optional<bool> tables = hasDeckTables();
    if (!tables)
        return std::nullopt;
    // Both a bank without tables and a word without a row give None.
    if (!*tables)
        return Difficulty::None;
    const auto rows = rowsOf(m_connection, deckstatements::difficultyOfWord(wordId));
    if (!rows)
        return std::nullopt;
    return rows->rowCount() > 0 ? difficultyFromText(rows->text(0, 0)) : Difficulty::None;
}

bool DeckStore::wordDecks(WordDecks *into)
{
    *into = {};
    const std::optional<bool> tables = hasDeckTables();
    if (!tables)
        return false;
    if (!*tables)
        return true;
    const auto members = rowsOf(m_connection, deckstatements::allMemberships());
    if (!members)
        return false;
    for (qsizetype row = 0; row < members->rowCount(); ++row)
        into->decks[members->value(row, 0).toLongLong()].append(members->text(row, 1));
    const auto difficulties = rowsOf(m_connection, deckstatements::allDifficulties());
    if (!difficulties)
        return false;
    for (qsizetype row = 0; row < difficulties->rowCount(); ++row) {
        const Difficulty difficulty = difficultyFromText(difficulties->text(row, 1));
        // Text that difficultyFromText maps to None is skipped, so the map holds only real
        // difficulties.
        if (difficulty != Difficulty::None)
            into->difficulties.insert(difficulties->value(row, 0).toLongLong(), difficulty);
    }
    return true;
}

std::optional<qint64> DeckStore::deckNamed(const QString &name)
{
    const std::optional<bool> tables = hasDeckTables();
    if (!tables)
        return std::nullopt;
    // 0 means both "no tables" and "no such name"; nullopt is kept for a refused query. A caller
    // must treat 0 as no deck.
    if (!*tables)
        return 0;
    const auto rows = rowsOf(m_connection, deckstatements::findDeck(name));
    if (!rows)
        return std::nullopt;
    return rows->rowCount() > 0 ? rows->value(0, 0).toLongLong() : 0;
}

// Used when the failing step was a query through rowsOf, which returns no ExecuteResult, so the
// reason is read back from the connection.
DeckWrite DeckStore::refused() const
{
    DeckWrite write;
    write.error = m_connection.lastError();
    write.fault = m_connection.lastFault();
    return write;
}

template<typename Work>
DeckWrite DeckStore::write(Work work)
{
    // One wait at most for a bank another program holds, for all of it.
    const OneWait oneWait(m_connection);
    // If begin is refused, nothing is rolled back and no tables are made, so a read-only bank
    // stays unchanged.
    const ExecuteResult begun = m_connection.execute(statements::beginChanges());
    if (!begun.ok)
        return failedWith(begun);
    // The tables are created inside the transaction, so a failed work or commit also removes
    // tables that were just made.
    DeckWrite result = makeTablesInTransaction();
    if (result.ok)
        result = work();
    if (result.ok) {
        const ExecuteResult committed = m_connection.execute(statements::commitChanges());
        if (committed.ok)
            return result;
        result = failedWith(committed);
    }
    // Reached after any failure that followed a successful begin, including a failed commit. The
    // rollback's own result is ignored, and the first failure is what is returned.
    m_connection.execute(statements::rollBackChanges());
    return result;
}

DeckWrite DeckStore::makeTablesInTransaction()
{
    // Runs each of deckschema::createStatements in order and stops at the first one the bank
    // refuses; the caller's transaction then undoes those that ran.
    for (const QString &text : deckschema::createStatements()) {
        const ExecuteResult made = m_connection.execute({text, {}});
        if (!made.ok)
            return failedWith(made);
    }
    DeckWrite done;
    done.ok = true;
    return done;
}

DeckWrite DeckStore::checkedName(const QString &name, qint64 exceptDeck)
{
    DeckWrite check;
    check.problem = deckNameShapeProblem(name);
    if (check.problem != DeckNameProblem::None)
        return check;
    // The name is looked up inside the caller's transaction, so the check and the write that
    // follows see the same bank.
    const auto rows = rowsOf(m_connection, deckstatements::findDeck(name));
    if (!rows)
        return refused();
    // A match with ID exceptDeck is not Taken, which lets renameDeck keep a deck's own name.
    // createDeck passes 0.
    if (rows->rowCount() > 0 && rows->value(0, 0).toLongLong() != exceptDeck) {
        check.problem = DeckNameProblem::Taken;
        return check;
    }
    check.ok = true;
    return check;
}

DeckWrite DeckStore::createDeck(const QString &name)
{
    const QString clean = cleanDeckName(name);
    // The shape is checked before write(), so a bad name begins no transaction and creates no
    // tables. For example, "  动物  " is checked and stored as "动物".
    if (const DeckNameProblem problem = deckNameShapeProblem(clean); problem != DeckNameProblem::None) {
        DeckWrite refusal;
        refusal.problem = problem;
        return refusal;
    }
    return write([&] {
        DeckWrite result = checkedName(clean, 0);
        if (!result.ok)
            return result;
        const ExecuteResult inserted = m_connection.execute(deckstatements::insertDeck(clean));
        if (!inserted.ok)
            return failedWith(inserted);
        // The new ID is read on the same connection straight after the insert, inside the
        // transaction.
        const auto rows = rowsOf(m_connection, deckstatements::lastInsertedId());
        if (!rows || rows->rowCount() == 0)
            return refused();
        result.rowsChanged = inserted.rowsChanged;
        result.id = rows->value(0, 0).toLongLong();
        return result;
    });
}

DeckWrite DeckStore::renameDeck(qint64 deckId, const QString &name)
{
    const QString clean = cleanDeckName(name);
    if (const DeckNameProblem problem = deckNameShapeProblem(clean); problem != DeckNameProblem::None) {
        DeckWrite refusal;
        refusal.problem = problem;
        return refusal;
    }
    return write([&] {
        // checkedName excludes deckId, so renaming a deck to its current name is not reported as
        // Taken.
        DeckWrite result = checkedName(clean, deckId);
        if (!result.ok)
            return result;
        const ExecuteResult renamed = m_connection.execute(deckstatements::renameDeck(deckId, clean));
        if (!renamed.ok)
            return failedWith(renamed);
        result.rowsChanged = renamed.rowsChanged;
        result.id = deckId;
        return result;
    });
}

DeckWrite DeckStore::deleteDeck(qint64 deckId)
{
    return write([&] {
        // The deck row is deleted only after its memberships were removed. rowsChanged comes from
        // the deck-row statement alone; removed memberships are not counted.
        ExecuteResult done = m_connection.execute(deckstatements::deleteDeckMembers(deckId));
        if (done.ok)
            done = m_connection.execute(deckstatements::deleteDeck(deckId));
        if (!done.ok)
            return failedWith(done);
        DeckWrite result;
        result.ok = true;
        result.rowsChanged = done.rowsChanged;
        result.id = deckId;
        return result;
    });
}

DeckWrite DeckStore::addToDeck(qint64 deckId, const QList<qint64> &wordIds)
{
    // Even an empty list begins a transaction, and so may create the deck tables.
    return write([&] {
        DeckWrite result = executeForEach(m_connection, wordIds, [deckId](qint64 word) {
            return deckstatements::addToDeck(deckId, word);
        });
        if (result.ok)
            result.id = deckId;
        return result;
    });
}

DeckWrite DeckStore::removeFromDeck(qint64 deckId, const QList<qint64> &wordIds)
{
    return write([&] {
        DeckWrite result = executeForEach(m_connection, wordIds, [deckId](qint64 word) {
            return deckstatements::removeFromDeck(deckId, word);
        });
        if (result.ok)
            result.id = deckId;
        return result;
    });
}

DeckWrite DeckStore::setDifficulty(const QList<qint64> &wordIds, Difficulty difficulty)
{
    return write([&] {
        return executeForEach(m_connection, wordIds, [difficulty](qint64 word) {
            // removeDifficulty takes the ID as text (the form deleteWord uses), so the number is
            // converted first.
            return difficulty == Difficulty::None ? deckstatements::removeDifficulty(integerToText(word))
                                                  : deckstatements::setDifficulty(word, difficulty);
        });
    });
}

DeckWrite DeckStore::addWordToDeck(const QString &word, const QString &count, qint64 deckId)
{
    return write([&] {
        const ExecuteResult inserted = m_connection.execute(statements::insertWord(word, count));
        if (!inserted.ok)
            return failedWith(inserted);
        DeckWrite result;
        // A bank that took no row is told as the plain add tells it.
        if (inserted.rowsChanged == 0) {
            result.ok = true;
            return result;
        }
        const auto rows = rowsOf(m_connection, deckstatements::lastInsertedId());
        if (!rows || rows->rowCount() == 0)
            return refused();
        result.id = rows->value(0, 0).toLongLong();
        // The new word goes into the deck in the same transaction, so a refusal here also takes
        // back the word insert.
        const ExecuteResult added = m_connection.execute(deckstatements::addToDeck(deckId, result.id));
        if (!added.ok)
            return failedWith(added);
        result.ok = true;
        result.rowsChanged = inserted.rowsChanged;
        return result;
    });
}

DeckWrite DeckStore::deleteWord(const QString &wordId)
{
    // Held across the table check and the delete, so the whole operation waits at most once.
    const OneWait oneWait(m_connection);
    const std::optional<bool> tables = hasDeckTables();
    // A bank without decks has nothing to delete beside the word: its one
    // statement runs on its own, as it always has.
    if (!tables || !*tables) {
        const ExecuteResult deleted = m_connection.execute(statements::deleteWord(wordId));
        if (!deleted.ok)
            return failedWith(deleted);
        DeckWrite result;
        result.ok = true;
        result.rowsChanged = deleted.rowsChanged;
        return result;
    }
    return write([&] {
        // The word row is deleted first, then its memberships, then its difficulty. rowsChanged
        // reports only the word rows.
        const ExecuteResult deleted = m_connection.execute(statements::deleteWord(wordId));
        if (!deleted.ok)
            return failedWith(deleted);
        ExecuteResult removed = m_connection.execute(deckstatements::removeWordFromDecks(wordId));
        if (removed.ok)
            removed = m_connection.execute(deckstatements::removeDifficulty(wordId));
        if (!removed.ok)
            return failedWith(removed);
        DeckWrite result;
        result.ok = true;
        result.rowsChanged = deleted.rowsChanged;
        return result;
    });
}

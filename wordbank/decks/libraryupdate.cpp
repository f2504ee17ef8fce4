/*
 * Brings a player's bank up to the library in one "begin immediate" transaction. run() calls
 * createTables, readBank, addWords and placeWords, then commits, stopping at the first step that
 * fails. On failure the destructor rolls back. All steps share m_ids, which maps each library word
 * to every row ID holding it. readBank fills m_ids before addWords so present words are skipped,
 * and addWords fills it again so placeWords can reach the new rows. Every failure goes through
 * failed(), which clears the counts and keeps only the reason and fault.
 */
#include "wordbank/decks/libraryupdate.h"

#include "platform/conversions.h"
#include "wordbank/decks/librarystatements.h"
#include "wordbank/recordset.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

class Updater
{
public:
    Updater(WordBankConnection &connection, const Library &library)
        : m_connection(connection), m_library(library)
    {
    }

    LibraryUpdate run()
    {
        // A library with unread lines is refused before the bank is touched, and only its first
        // problem is reported.
        if (!m_library.ok())
            return failed(QStringLiteral("内置词库有误：") + m_library.problems.first(), BankFault::Other);
        // If begin fails no transaction is open, so m_inTransaction stays false and nothing is
        // rolled back.
        if (!change(statements::beginChanges()))
            return m_update;
        m_inTransaction = true;
        // The order matters: the deck tables must exist before placeWords writes to them, and
        // m_ids must be read before addWords can tell which words are missing.
        if (createTables() && readBank() && addWords() && placeWords()
            && change(statements::commitChanges())) {
            m_inTransaction = false;
            m_update.ok = true;
        }
        return m_update;
    }

    // Any return from run() after a successful begin, including a failed commit, leaves
    // m_inTransaction true, so the changes are undone here. This happens before the members,
    // m_oneWait among them, are destroyed.
    ~Updater()
    {
        if (m_inTransaction)
            m_connection.execute(statements::rollBackChanges());
    }

private:
    LibraryUpdate failed(const QString &reason, BankFault fault)
    {
        // The counts are reset because the rollback undoes whatever they counted.
        m_update = {};
        m_update.reason = reason;
        m_update.fault = fault;
        return m_update;
    }

    // The bank refused a statement: the connection tells why.
    bool refused()
    {
        failed(faultReason(m_connection.lastFault(), m_connection.lastError()), m_connection.lastFault());
        return false;
    }

    bool change(const Statement &statement)
    {
        const ExecuteResult result = m_connection.execute(statement);
        if (!result.ok) {
            failed(faultReason(result.fault, result.error), result.fault);
            return false;
        }
        return true;
    }

    bool createTables()
    {
        for (const QString &create : deckschema::createStatements()) {
            if (!change({create, {}}))
                return false;
        }
        return true;
    }

    // Reads the rows of the bank that hold library words, and its highest ID.
    bool readBank()
    {
        QStringList words;
        for (const LibraryWord &word : m_library.words())
            words.append(word.word);
        // A word already held by several rows gets all of their IDs.
        if (!readRows(librarystatements::rowsOfWords(words)))
            return false;
        const std::unique_ptr<PreparedStatement> highest =
            m_connection.prepare(librarystatements::highestId());
        if (!highest || !highest->nextRow())
            return refused();
        // An empty bank gives NULL, and m_highestId keeps whatever readRows found, or beforeAnyId.
        if (!highest->value(0).isNull())
            m_highestId = std::max(m_highestId, highest->value(0).toLongLong());
        return true;
    }

    // Reads the ID and word of each row that `statement` gives into m_ids.
    bool readRows(const Statement &statement)
    {
        const std::unique_ptr<PreparedStatement> rows = m_connection.prepare(statement);
        if (!rows)
            return refused();
        while (rows->nextRow()) {
            const qint64 id = rows->value(0).toLongLong();
            m_ids[valueToText(rows->value(1))].append(id);
            m_highestId = std::max(m_highestId, id);
        }
        // nextRow() is false both at the end and on an error, so failed() decides which one
        // happened.
        return rows->failed() ? refused() : true;
    }

    bool addWords()
    {
        // For example, with a highest ID of 120, the rows inserted below get IDs above 120, and
        // wordsAfter(120) reads exactly them. With an empty bank this is beforeAnyId, and the
        // whole table is read.
        const qint64 highestBefore = m_highestId;
        {
            // The insert is prepared once with empty values and rerun for each word. The inner
            // scope ends its life before the new rows are read.
            const std::unique_ptr<PreparedStatement> insert = m_connection.prepare(statements::insertWord({}, {}));
            if (!insert)
                return refused();
            for (const LibraryWord &word : m_library.words()) {
                // A word is compared exactly with the bank's texts, so it is skipped only when the
                // same text is already there.
                if (m_ids.contains(word.word))
                    continue;
                // The character count is stored as text, as insertWord takes it.
                const ExecuteResult result = insert->execute({word.word, integerToText(characterCount(word.word))});
                if (!result.ok) {
                    failed(faultReason(result.fault, result.error), result.fault);
                    return false;
                }
                // A successful insert that changed no row is still treated as a failure, because
                // the word would have no ID to place.
                if (result.rowsChanged != 1) {
                    failed(QStringLiteral("词库没有收下词语“") + word.word + QStringLiteral("”"), BankFault::Other);
                    return false;
                }
                ++m_update.wordsAdded;
            }
        }
        // Every new row stands above the bank's highest ID: read their IDs.
        return m_update.wordsAdded == 0 || readRows(librarystatements::wordsAfter(highestBefore));
    }

    bool deckId(const QString &name, qint64 *id)
    {
        // The deck is made if it is missing, then its ID is read back. If no row is found, the
        // insert was ignored without a matching deck.
        if (!change(librarystatements::addDeck(name)))
            return false;
        const std::unique_ptr<PreparedStatement> row = m_connection.prepare(librarystatements::deckId(name));
        if (!row)
            return refused();
        if (!row->nextRow()) {
            if (row->failed())
                return refused();
            failed(QStringLiteral("词库没有收下分类“") + name + QStringLiteral("”"), BankFault::Other);
            return false;
        }
        *id = row->value(0).toLongLong();
        return true;
    }

    bool placeWords()
    {
        QSet<QString> placed;
        for (const LibraryDeck &deck : m_library.decks) {
            qint64 id = 0;
            if (!deckId(deck.name, &id))
                return false;
            // Placeholder IDs only shape the statement; each execute binds the real deck and word
            // IDs.
            const std::unique_ptr<PreparedStatement> place = m_connection.prepare(librarystatements::placeWord(0, 0));
            if (!place)
                return refused();
            for (const LibraryWord &word : deck.words) {
                for (const qint64 wordId : m_ids.value(word.word)) {
                    const ExecuteResult result = place->execute({id, wordId});
                    if (!result.ok) {
                        failed(faultReason(result.fault, result.error), result.fault);
                        return false;
                    }
                    // Counting into a set of words means a word newly put into two decks, or held
                    // by two rows, counts once. A placement that already existed changes no row
                    // and is not counted.
                    if (result.rowsChanged > 0)
                        placed.insert(word.word);
                }
            }
        }
        m_update.wordsPlaced = placed.size();

        const std::unique_ptr<PreparedStatement> difficulty =
            m_connection.prepare(librarystatements::setDifficulty(0, Difficulty::Easy));
        if (!difficulty)
            return refused();
        // Goes over the distinct library words, so each row gets one try. "insert or ignore"
        // leaves any difficulty the row already has.
        for (const LibraryWord &word : m_library.words()) {
            for (const qint64 wordId : m_ids.value(word.word)) {
                const ExecuteResult result = difficulty->execute({wordId, difficultyText(word.difficulty)});
                if (!result.ok) {
                    failed(faultReason(result.fault, result.error), result.fault);
                    return false;
                }
            }
        }
        return true;
    }

    WordBankConnection &m_connection;
    const OneWait m_oneWait{m_connection};
    const Library &m_library;
    LibraryUpdate m_update;
    bool m_inTransaction = false;
    // The IDs of the rows holding each word of the bank.
    QHash<QString, QList<qint64>> m_ids;
    qint64 m_highestId = librarystatements::beforeAnyId;
};

} // namespace

LibraryUpdate updateFromLibrary(WordBankConnection &connection, const Library &library)
{
    // A closed connection is reported as a missing bank without starting an Updater.
    if (!connection.isOpen()) {
        LibraryUpdate update;
        update.fault = BankFault::Missing;
        update.reason = faultReason(BankFault::Missing, {});
        return update;
    }
    return Updater(connection, library).run();
}

QString libraryUpdateSummary(const LibraryUpdate &update)
{
    return QStringLiteral("已加入%1个词语，%2个词语归入分类")
        .arg(integerToText(update.wordsAdded), integerToText(update.wordsPlaced));
}

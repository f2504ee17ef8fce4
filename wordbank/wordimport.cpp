/*
 * Runs the import as a state machine driven by advance(): each step() does one bounded piece of
 * the phase in m_phase and moves it on. The files are read one after another through a
 * WordFileReader. Their entries are appended to m_entries, and m_fileStarts marks where each file
 * begins. Then a transaction is begun, the bank's words are read into m_known (and into m_idOfWord
 * when decks or difficulty are written), the new words are inserted, and, with decks, placed
 * before the commit. m_statement holds whichever query or insert the current phase is stepping
 * through. Every failure goes through fail(), which rolls back before finish() clears the working
 * data.
 */
#include "wordbank/wordimport.h"

#include "platform/conversions.h"
#include "platform/shell.h"
#include "wordbank/recordset.h"
#include "wordbank/decks/deckstatements.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/statements.h"
#include "wordbank/wordfilereader.h"

#include <algorithm>

namespace {

// Rows read or words put in per piece: a millisecond or two of work.
constexpr int bankRowsPerStep = 2000;
// The same count bounds a piece of the deck placing in placeWords().
constexpr int wordsPerStep = 250;

// The share of the progress bar that reading the files, then reading the
// bank take; the words going in take the rest.
constexpr int filesShare = 400;
// With progressMaximum at 1000, 500 is left for inserting, or 400 for inserting and 100 for
// placing when decks are written.
constexpr int bankShare = 100;

} // namespace

// The counts of unrecognised lines and of placed words are added only when positive: for example
// (3, 1, 0, 0) gives just the first sentence.
QString importSummary(qint64 imported, qint64 skipped, qint64 unrecognised, qint64 placed)
{
    QString text = QStringLiteral("已导入") + integerToText(imported) + QStringLiteral("个词语，跳过")
                   + integerToText(skipped) + QStringLiteral("个重复的词语");
    if (unrecognised > 0)
        text += QStringLiteral("，") + integerToText(unrecognised) + QStringLiteral("行无法识别");
    if (placed > 0)
        text += QStringLiteral("，") + integerToText(placed) + QStringLiteral("个词语归入分类");
    return text;
}

WordImport::WordImport(WordBankConnection &connection, const QStringList &paths, ImportDeck deck)
    : m_connection(connection)
    , m_paths(paths)
    , m_deck(deck)
{
}

// m_fileNamesDecks gains one flag per file read, in the order of m_paths, so the same index picks
// the path; before all files are read, only those read so far are listed.
QStringList WordImport::filesWithoutDecks() const
{
    QStringList files;
    for (qsizetype file = 0; file < m_fileNamesDecks.size(); ++file) {
        if (!m_fileNamesDecks[file])
            files.append(m_paths.value(file));
    }
    return files;
}

// Ignored unless the import is waiting; a deck that is itself Ask is ignored too, so the wait
// cannot repeat. The next advance() then begins the transaction.
void WordImport::chooseDeck(ImportDeck deck)
{
    if (m_phase != Phase::AwaitDeck || deck.target == ImportDeck::Target::Ask)
        return;
    m_deck = deck;
    m_phase = Phase::Begin;
}

// value() gives false for an index past the files read.
bool WordImport::fileNamesDecks(qsizetype file) const
{
    return m_fileNamesDecks.value(file);
}

// upper_bound finds the first file start above `index`; the file before it holds the entry. With
// starts {0, 5, 9} and index 7 it finds 9 at position 2, so file 1. An empty file shares its start
// with the next file: with starts {0, 5, 5} and index 5 this gives file 2, the file that holds the
// entry.
QStringList WordImport::decksOf(qsizetype index) const
{
    const qsizetype file = std::upper_bound(m_fileStarts.cbegin(), m_fileStarts.cend(), index) - m_fileStarts.cbegin() - 1;
    // In a file that names decks, the row's own cell decides, so a row with an empty cell there
    // goes into no deck even when a deck was chosen.
    if (fileNamesDecks(file))
        return decksOfCell(m_entries[index].cell(WordFileColumn::Decks));
    switch (m_deck.target) {
    case ImportDeck::Target::FileName:
        return {deckNameForFile(m_paths.value(file))};
    case ImportDeck::Target::Existing:
        return {QString()}; // the chosen deck, which stands under the empty name
    case ImportDeck::Target::None:
    case ImportDeck::Target::Ask:
        break;
    }
    return {};
}

WordImport::~WordImport()
{
    if (m_outcome == Outcome::Running)
        cancel();
}

// The do-while makes at least one step even when the deadline has already passed. The first time
// the line count crosses linesWithoutProgress, the loop breaks early, so that the caller can show
// the progress at once.
bool WordImport::advance(QDeadlineTimer deadline)
{
    do {
        if (m_outcome != Outcome::Running || m_phase == Phase::AwaitDeck)
            return false;
        step();
        // The caller shows the progress from the moment it is wanted.
        if (!m_progressTold && wantsProgress()) {
            m_progressTold = true;
            break;
        }
    } while (!deadline.hasExpired());
    return m_outcome == Outcome::Running && m_phase != Phase::AwaitDeck;
}

// The notice stays empty, as the header promises after a cancel.
void WordImport::cancel()
{
    if (m_outcome != Outcome::Running)
        return;
    rollBack();
    finish(Outcome::Cancelled, {});
}

// Lines of the finished files plus those of the file being read; m_linesOfReadFiles keeps counting
// after each reader is dropped.
bool WordImport::wantsProgress() const
{
    const qint64 lines = m_linesOfReadFiles + (m_reader ? m_reader->lineCount() : 0);
    return lines > linesWithoutProgress;
}

// Worked numbers: with two files, the first read and the second half read, 400 * 1.5 / 2 gives
// 300. With 200 of 1000 bank rows read, 400 + 20 gives 420. Inserting entry 125 of 250 with decks
// gives 400 + 100 + 200 = 700. While the new words' IDs are found and the decks made, the bar
// holds at 900.
int WordImport::progress() const
{
    switch (m_phase) {
    case Phase::Files: {
        const double file = double(m_file) + (m_reader ? m_reader->fraction() : 0.0);
        return int(filesShare * file / double(std::max<qsizetype>(1, m_paths.size())));
    }
    case Phase::AwaitDeck:
    case Phase::Begin:
        return filesShare;
    case Phase::Bank:
        return filesShare + int(bankShare * double(m_bankRowsRead) / double(std::max<qint64>(1, m_bankRows)));
    case Phase::Insert:
    case Phase::Place:
    case Phase::Commit: {
        // Words placed into decks take the last fifth of what is left.
        const int rest = progressMaximum - filesShare - bankShare;
        const int inserting = m_withDecks ? rest * 4 / 5 : rest;
        const double share = double(m_next) / double(std::max<qsizetype>(1, m_entries.size()));
        if (m_phase == Phase::Insert)
            return filesShare + bankShare + int(inserting * share);
        if (m_phase == Phase::Place && m_placing == Placing::Words)
            return filesShare + bankShare + inserting + int((rest - inserting) * share);
        return filesShare + bankShare + inserting;
    }
    case Phase::Done:
        return progressMaximum;
    }
    return progressMaximum;
}

// AwaitDeck and Done do nothing; advance() stops before stepping in either.
void WordImport::step()
{
    switch (m_phase) {
    case Phase::Files:
        readFiles();
        break;
    case Phase::AwaitDeck:
        break;
    case Phase::Begin:
        begin();
        break;
    case Phase::Bank:
        readBank();
        break;
    case Phase::Insert:
        insertWords();
        break;
    case Phase::Place:
        placeWords();
        break;
    case Phase::Commit:
        commit();
        break;
    case Phase::Done:
        break;
    }
}

// Once every file is read, Ask becomes None, so files that name their own decks never need the
// answer. The import waits only when some file names none.
void WordImport::readFiles()
{
    if (m_file >= m_paths.size()) {
        const bool asking = m_deck.target == ImportDeck::Target::Ask;
        if (asking)
            m_deck.target = ImportDeck::Target::None;
        m_phase = asking && !filesWithoutDecks().isEmpty() ? Phase::AwaitDeck : Phase::Begin;
        return;
    }
    if (!m_reader)
        m_reader = std::make_unique<WordFileReader>(m_paths[m_file]);
    // One step of the reader per call, so a large file is spread over many calls.
    m_reader->step();
    if (!m_reader->finished())
        return;
    // A refused file ends everything before the transaction begins, so there is nothing to roll
    // back.
    if (m_reader->refused())
        return finish(Outcome::Refused, {m_reader->refusal(), Shell::StopIcon, QStringLiteral("提示")});
    // The start is taken before the append, so it is the index of the file's first entry.
    m_fileStarts.append(m_entries.size());
    m_entries.append(m_reader->takeEntries());
    bool namesDecks = false;
    // A single row with a deck is enough for the file to count as naming decks.
    for (qsizetype i = m_fileStarts.last(); i < m_entries.size() && !namesDecks; ++i)
        namesDecks = !decksOfCell(m_entries[i].cell(WordFileColumn::Decks)).isEmpty();
    m_fileNamesDecks.append(namesDecks);
    m_unrecognised += m_reader->unrecognisedLines();
    m_linesOfReadFiles += m_reader->lineCount();
    // Dropping the reader makes the next call open the next path.
    m_reader.reset();
    ++m_file;
}

void WordImport::begin()
{
    // The transaction begins before the count and the reads, so the words compared against are
    // those that the inserts then join.
    if (const ExecuteResult begun = m_connection.execute(statements::beginChanges()); !begun.ok)
        return fail(begun);
    m_inTransaction = true;
    const RecordSetHandle count = m_connection.query(statements::countWords());
    // A zero handle means that the query failed.
    if (count == 0)
        return failOnTheBank();
    m_bankRows = m_connection.snapshot(count)->value(0, 0).toLongLong();
    m_connection.release(count);
    m_known.reserve(m_bankRows + m_entries.size());
    // Stops at the first entry with a deck or a difficulty. By now m_deck is final, so decksOf()
    // gives the chosen deck.
    for (qsizetype i = 0; i < m_entries.size() && !m_withDecks; ++i) {
        m_withDecks = !decksOf(i).isEmpty()
                      || difficultyFromText(m_entries[i].cell(WordFileColumn::Difficulty)) != Difficulty::None;
    }
    if (m_withDecks) {
        // The deck tables are made in the import's own transaction; the
        // bank's words are read with their IDs, to put them into decks.
        if (const DeckWrite made = DeckStore(m_connection).makeTablesInTransaction(); !made.ok)
            return fail(faultReason(made.fault, made.error));
        m_idOfWord.reserve(m_bankRows + m_entries.size());
    }
    // With decks, each row gives the ID in column 0 and the word in column 1; otherwise the word
    // is in column 0, as readBank() reads them.
    m_statement = m_connection.prepare(m_withDecks ? deckstatements::idsAndWords() : statements::allWords());
    if (!m_statement)
        return failOnTheBank();
    m_phase = Phase::Bank;
}

void WordImport::readBank()
{
    for (int row = 0; row < bankRowsPerStep; ++row) {
        // At the end of the rows, a failed read ends the import; otherwise the insert is prepared
        // once and executed per word with its own values.
        if (!m_statement->nextRow()) {
            if (m_statement->failed())
                return failOnTheBank();
            m_statement = m_connection.prepare(statements::insertWord({}, {}));
            if (!m_statement)
                return failOnTheBank();
            m_phase = Phase::Insert;
            return;
        }
        if (m_withDecks) {
            const qint64 id = m_statement->value(0).toLongLong();
            const QString word = valueToText(m_statement->value(1));
            m_known.insert(word);
            // The first ID the query gives for a word is kept.
            if (!m_idOfWord.contains(word))
                m_idOfWord.insert(word, id);
            // Words inserted later are read back as the rows above this ID.
            m_highestId = std::max(m_highestId, id);
        } else {
            m_known.insert(valueToText(m_statement->value(0)));
        }
        ++m_bankRowsRead;
    }
}

void WordImport::insertWords()
{
    for (int i = 0; i < wordsPerStep && m_next < m_entries.size(); ++i, ++m_next) {
        const WordEntry &entry = m_entries[m_next];
        // m_known also gains every word inserted here, so a word repeated across the files is
        // skipped the second time.
        if (m_known.contains(entry.word)) {
            ++m_skipped;
            continue;
        }
        const ExecuteResult result = m_statement->execute({entry.word, entry.count});
        if (!result.ok)
            return fail(result);
        // Anything other than exactly one new row counts as a failure of the whole import.
        if (result.rowsChanged != 1)
            return fail(QStringLiteral("词库没有收下词语“") + entry.word + QStringLiteral("”"));
        m_known.insert(entry.word);
        ++m_imported;
    }
    if (m_next < m_entries.size())
        return;
    if (!m_withDecks) {
        m_phase = Phase::Commit;
        return;
    }
    // The words that went in are read back with the IDs the bank gave them.
    m_statement = m_connection.prepare(deckstatements::idsAndWordsAfter(m_highestId));
    if (!m_statement)
        return failOnTheBank();
    m_phase = Phase::Place;
    m_placing = Placing::NewWords;
    m_next = 0;
}

void WordImport::placeWords()
{
    // Three passes, each resumed on later calls: the new words' IDs, then the decks, then the
    // memberships.
    switch (m_placing) {
    case Placing::NewWords:
        findNewWords();
        return;
    case Placing::Decks:
        if (prepareDecks())
            m_placing = Placing::Words;
        return;
    case Placing::Words:
        break;
    }
    for (int i = 0; i < wordsPerStep && m_next < m_entries.size(); ++i, ++m_next) {
        const WordEntry &entry = m_entries[m_next];
        // value() gives 0 for a word with no known ID. Skipped duplicates still carry the bank's
        // ID, so they are placed too.
        const qint64 id = m_idOfWord.value(entry.word);
        if (id == 0)
            continue;
        bool gained = false;
        for (const QString &deck : decksOf(m_next)) {
            const ExecuteResult added = m_membership->execute({m_deckIds.value(deck), id});
            if (!added.ok)
                return fail(added);
            // Only a membership that actually added a row counts, so a word already in all its
            // decks does not raise m_placed.
            gained = gained || added.rowsChanged > 0;
        }
        if (const Difficulty difficulty = difficultyFromText(entry.cell(WordFileColumn::Difficulty));
            difficulty != Difficulty::None) {
            // A difficulty the word has already stays.
            const ExecuteResult set = m_difficulty->execute({id, difficultyText(difficulty)});
            if (!set.ok)
                return fail(set);
        }
        if (gained)
            ++m_placed;
    }
    if (m_next >= m_entries.size())
        m_phase = Phase::Commit;
}

void WordImport::findNewWords()
{
    for (int row = 0; row < bankRowsPerStep; ++row) {
        // At the end of the rows, m_statement is dropped; the later passes use their own
        // statements.
        if (!m_statement->nextRow()) {
            if (m_statement->failed())
                return failOnTheBank();
            m_statement.reset();
            m_placing = Placing::Decks;
            return;
        }
        const QString word = valueToText(m_statement->value(1));
        // A word already mapped, from the bank, keeps its ID.
        if (!m_idOfWord.contains(word))
            m_idOfWord.insert(word, m_statement->value(0).toLongLong());
    }
}

bool WordImport::prepareDecks()
{
    // The chosen deck stands under the empty name that decksOf() gives for Existing; the insert
    // repeats harmlessly on each call.
    if (m_deck.target == ImportDeck::Target::Existing)
        m_deckIds.insert(QString(), m_deck.deck);
    // A piece of the entries at a time: their decks are found or made.
    const qsizetype end = std::min(m_entries.size(), m_next + bankRowsPerStep);
    for (qsizetype i = m_next; i < end; ++i) {
        for (const QString &name : decksOf(i)) {
            if (m_deckIds.contains(name))
                continue;
            const RecordSetHandle found = m_connection.query(deckstatements::findDeck(name));
            // A failed lookup; the import has ended by the time false is returned.
            if (found == 0) {
                failOnTheBank();
                return false;
            }
            qint64 id = m_connection.field(found, QStringLiteral("ID")).toLongLong();
            m_connection.release(found);
            // An ID of 0 means that no deck has the name, so one is made and its new ID is read
            // back.
            if (id == 0) {
                if (const ExecuteResult made = m_connection.execute(deckstatements::insertDeck(name)); !made.ok) {
                    fail(made);
                    return false;
                }
                const RecordSetHandle made = m_connection.query(deckstatements::lastInsertedId());
                if (made == 0) {
                    failOnTheBank();
                    return false;
                }
                id = m_connection.field(made, QStringLiteral("ID")).toLongLong();
                m_connection.release(made);
            }
            m_deckIds.insert(name, id);
        }
    }
    m_next = end;
    if (m_next < m_entries.size())
        return false;
    // m_next is set back to 0 for the membership pass, and both statements are prepared once for
    // all the words.
    m_next = 0;
    m_membership = m_connection.prepare(deckstatements::addMembership(0, 0));
    m_difficulty = m_connection.prepare(deckstatements::keepOrSetDifficulty(0, Difficulty::Easy));
    if (!m_membership || !m_difficulty) {
        failOnTheBank();
        return false;
    }
    return true;
}

void WordImport::commit()
{
    // The statements are dropped before the commit.
    m_statement.reset();
    m_membership.reset();
    m_difficulty.reset();
    if (const ExecuteResult committed = m_connection.execute(statements::commitChanges()); !committed.ok)
        return fail(committed);
    m_inTransaction = false;
    finish(Outcome::Imported, {importSummary(m_imported, m_skipped, m_unrecognised, m_placed), Shell::InformationIcon,
                               QStringLiteral("提示")});
}

void WordImport::failOnTheBank()
{
    fail(faultReason(m_connection.lastFault(), m_connection.lastError()));
}

void WordImport::fail(const ExecuteResult &refused)
{
    fail(faultReason(refused.fault, refused.error));
}

void WordImport::fail(const QString &reason)
{
    // Rolled back before finish(), while the transaction flag is still known.
    rollBack();
    finish(Outcome::Failed, {QStringLiteral("导入失败：") + reason, Shell::StopIcon, QStringLiteral("提示")});
}

void WordImport::rollBack()
{
    m_statement.reset();
    m_membership.reset();
    m_difficulty.reset();
    // Only a begun transaction is rolled back, so a refused file or an early failure touches
    // nothing.
    if (m_inTransaction) {
        m_connection.execute(statements::rollBackChanges());
        m_inTransaction = false;
    }
}

void WordImport::finish(Outcome outcome, const Notice &notice)
{
    m_outcome = outcome;
    m_notice = notice;
    m_phase = Phase::Done;
    m_statement.reset();
    m_membership.reset();
    m_difficulty.reset();
    m_reader.reset();
    // The entries and the known words are dropped; the counters stay for imported(), skipped() and
    // the rest.
    m_entries.clear();
    m_known.clear();
}

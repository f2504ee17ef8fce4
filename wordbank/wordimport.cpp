#include "wordbank/wordimport.h"

#include "platform/conversions.h"
#include "platform/shell.h"
#include "wordbank/recordset.h"
#include "wordbank/statements.h"
#include "wordbank/wordfilereader.h"

namespace {

// Rows read or words put in per piece: a millisecond or two of work.
constexpr int bankRowsPerStep = 2000;
constexpr int wordsPerStep = 250;

// The share of the progress bar that reading the files, then reading the
// bank take; the words going in take the rest.
constexpr int filesShare = 400;
constexpr int bankShare = 100;

} // namespace

QString importSummary(qint64 imported, qint64 skipped, qint64 unrecognised)
{
    QString text = QStringLiteral("已导入") + integerToText(imported) + QStringLiteral("个词语，跳过")
                   + integerToText(skipped) + QStringLiteral("个重复的词语");
    if (unrecognised > 0)
        text += QStringLiteral("，") + integerToText(unrecognised) + QStringLiteral("行无法识别");
    return text;
}

WordImport::WordImport(WordBankConnection &connection, const QStringList &paths)
    : m_connection(connection)
    , m_paths(paths)
{
}

WordImport::~WordImport()
{
    if (m_outcome == Outcome::Running)
        cancel();
}

bool WordImport::advance(QDeadlineTimer deadline)
{
    do {
        if (m_outcome != Outcome::Running)
            return false;
        step();
        // The caller shows the progress from the moment it is wanted.
        if (!m_progressTold && wantsProgress()) {
            m_progressTold = true;
            break;
        }
    } while (!deadline.hasExpired());
    return m_outcome == Outcome::Running;
}

void WordImport::cancel()
{
    if (m_outcome != Outcome::Running)
        return;
    rollBack();
    finish(Outcome::Cancelled, {});
}

bool WordImport::wantsProgress() const
{
    const qint64 lines = m_linesOfReadFiles + (m_reader ? m_reader->lineCount() : 0);
    return lines > linesWithoutProgress;
}

int WordImport::progress() const
{
    switch (m_phase) {
    case Phase::Files: {
        const double file = double(m_file) + (m_reader ? m_reader->fraction() : 0.0);
        return int(filesShare * file / double(std::max<qsizetype>(1, m_paths.size())));
    }
    case Phase::Begin:
        return filesShare;
    case Phase::Bank:
        return filesShare + int(bankShare * double(m_bankRowsRead) / double(std::max<qint64>(1, m_bankRows)));
    case Phase::Insert:
    case Phase::Commit:
        return filesShare + bankShare
               + int((progressMaximum - filesShare - bankShare) * double(m_next)
                     / double(std::max<qsizetype>(1, m_entries.size())));
    case Phase::Done:
        return progressMaximum;
    }
    return progressMaximum;
}

void WordImport::step()
{
    switch (m_phase) {
    case Phase::Files:
        readFiles();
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
    case Phase::Commit:
        commit();
        break;
    case Phase::Done:
        break;
    }
}

void WordImport::readFiles()
{
    if (m_file >= m_paths.size()) {
        m_phase = Phase::Begin;
        return;
    }
    if (!m_reader)
        m_reader = std::make_unique<WordFileReader>(m_paths[m_file]);
    m_reader->step();
    if (!m_reader->finished())
        return;
    if (m_reader->refused())
        return finish(Outcome::Refused, {m_reader->refusal(), Shell::StopIcon, QStringLiteral("提示")});
    m_entries.append(m_reader->takeEntries());
    m_unrecognised += m_reader->unrecognisedLines();
    m_linesOfReadFiles += m_reader->lineCount();
    m_reader.reset();
    ++m_file;
}

void WordImport::begin()
{
    if (const ExecuteResult begun = m_connection.execute(statements::beginChanges()); !begun.ok)
        return fail(begun);
    m_inTransaction = true;
    const RecordSetHandle count = m_connection.query(statements::countWords());
    if (count == 0)
        return failOnTheBank();
    m_bankRows = m_connection.snapshot(count)->value(0, 0).toLongLong();
    m_connection.release(count);
    m_known.reserve(m_bankRows + m_entries.size());
    m_statement = m_connection.prepare(statements::allWords());
    if (!m_statement)
        return failOnTheBank();
    m_phase = Phase::Bank;
}

void WordImport::readBank()
{
    for (int row = 0; row < bankRowsPerStep; ++row) {
        if (!m_statement->nextRow()) {
            if (m_statement->failed())
                return failOnTheBank();
            m_statement = m_connection.prepare(statements::insertWord({}, {}));
            if (!m_statement)
                return failOnTheBank();
            m_phase = Phase::Insert;
            return;
        }
        m_known.insert(valueToText(m_statement->value(0)));
        ++m_bankRowsRead;
    }
}

void WordImport::insertWords()
{
    for (int i = 0; i < wordsPerStep && m_next < m_entries.size(); ++i, ++m_next) {
        const WordEntry &entry = m_entries[m_next];
        if (m_known.contains(entry.word)) {
            ++m_skipped;
            continue;
        }
        const ExecuteResult result = m_statement->execute({entry.word, entry.count});
        if (!result.ok)
            return fail(result);
        if (result.rowsChanged != 1)
            return fail(QStringLiteral("词库没有收下词语“") + entry.word + QStringLiteral("”"));
        m_known.insert(entry.word);
        ++m_imported;
    }
    if (m_next >= m_entries.size())
        m_phase = Phase::Commit;
}

void WordImport::commit()
{
    m_statement.reset();
    if (const ExecuteResult committed = m_connection.execute(statements::commitChanges()); !committed.ok)
        return fail(committed);
    m_inTransaction = false;
    finish(Outcome::Imported,
           {importSummary(m_imported, m_skipped, m_unrecognised), Shell::InformationIcon, QStringLiteral("提示")});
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
    rollBack();
    finish(Outcome::Failed, {QStringLiteral("导入失败：") + reason, Shell::StopIcon, QStringLiteral("提示")});
}

void WordImport::rollBack()
{
    m_statement.reset();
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
    m_reader.reset();
    m_entries.clear();
    m_known.clear();
}

#include "wordbank/wordbankcommands.h"

#include "platform/conversions.h"
#include "platform/shell.h"
#include "wordbank/decks/deckstatements.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

Notice stopNotice(const QString &text)
{
    return {text, Shell::StopIcon, QStringLiteral("提示")};
}

Notice informationNotice(const QString &text)
{
    return {text, Shell::InformationIcon, QStringLiteral("提示")};
}

namespace {

// A statement the database refused, or one that changed no row, is a failure
// told with its reason; the table is as it was.
std::optional<Notice> failureOf(const ExecuteResult &result, const QString &prefix, const QString &noRowReason)
{
    if (!result.ok)
        return stopNotice(prefix + faultReason(result.fault, result.error));
    if (result.rowsChanged == 0)
        return stopNotice(prefix + noRowReason);
    return std::nullopt;
}

// After a change the list is read on a fresh connection. Should the reopen
// fail, the connection it had stays and still reads the changed table.
void relist(WordBankConnection &connection, GameState &state, const Statement &statement)
{
    reopen(connection);
    connection.requery(state.recordset, statement);
}

// The list after a change: the whole bank by `wholeBank`, or the deck's words.
Statement listing(qint64 deck, const Statement &wholeBank)
{
    return deck == 0 ? wholeBank : deckstatements::deckWordsNewestFirst(deck);
}

ExecuteResult asExecuted(const DeckWrite &write)
{
    return {write.ok, write.rowsChanged, write.error, write.fault};
}

const QString wordGone = QStringLiteral("这个词语已经不在词库中");

} // namespace

qint32 walkRows(WordBankConnection &connection, RecordSetHandle recordset)
{
    qint32 rows = 0;
    connection.moveFirst(recordset);
    while (!connection.isAfterLast(recordset)) {
        connection.moveNext(recordset);
        rows += 1;
    }
    return rows;
}

QString countSuggestion(const QString &word)
{
    return integerToText(characterCount(word));
}

QString listedCaption(qint32 wordcount)
{
    return QStringLiteral("目前有") + integerToText(wordcount) + QStringLiteral("条词语");
}

QString foundCaption(qint32 wordcount)
{
    return QStringLiteral("查询到有") + integerToText(wordcount) + QStringLiteral("条词语");
}

void queryNewestFirst(WordBankConnection &connection, GameState &state, qint64 deck)
{
    connection.requery(state.recordset, listing(deck, statements::newestFirst()));
}

std::optional<Notice> refuseAdd(WordBankConnection &connection, GameState &state, const QString &word,
                                const QString &count)
{
    // The duplicate test comes first: an empty word is refused as a
    // duplicate when the bank holds an empty word.
    connection.requery(state.recordset, statements::findWord(word));
    // A duplicate test the bank refused (another program holds it) finds
    // nothing: the add stops there instead of inserting unchecked.
    if (state.recordset == 0)
        return stopNotice(QStringLiteral("添加失败：") + faultReason(connection.lastFault(), connection.lastError()));
    state.wordcount = walkRows(connection, state.recordset);
    if (state.wordcount > 0)
        return stopNotice(QStringLiteral("已经有这个词了！"));
    if (word.isEmpty() || count.isEmpty())
        return stopNotice(QStringLiteral("词语、字数不能为空！"));
    return std::nullopt;
}

Change addWord(WordBankConnection &connection, GameState &state, const QString &word, const QString &count,
               qint64 deck)
{
    const ExecuteResult result = deck == 0 ? connection.execute(statements::insertWord(word, count))
                                           : asExecuted(DeckStore(connection).addWordToDeck(word, count, deck));
    if (const auto failure = failureOf(result, QStringLiteral("添加失败："), QStringLiteral("词库没有收下这个词语")))
        return {false, *failure};
    relist(connection, state, listing(deck, statements::newestFirst()));
    return {true, informationNotice(QStringLiteral("添加成功！"))};
}

std::optional<Notice> refuseModify(WordBankConnection &connection, const GameState &state, const QString &word,
                                   const QString &count)
{
    if (state.selectedid.isEmpty())
        return informationNotice(QStringLiteral("请选择词语！"));
    if (word.isEmpty() || count.isEmpty())
        return stopNotice(QStringLiteral("词语、字数不能为空！"));
    // The list keeps its own record set: the test has one of its own.
    const RecordSetHandle found = connection.query(statements::findWord(word));
    if (found == 0)
        return stopNotice(QStringLiteral("修改失败：") + faultReason(connection.lastFault(), connection.lastError()));
    bool elsewhere = false;
    for (connection.moveFirst(found); !connection.isAfterLast(found) && !elsewhere; connection.moveNext(found))
        elsewhere = connection.fieldText(found, QStringLiteral("ID")) != state.selectedid;
    connection.release(found);
    if (elsewhere)
        return stopNotice(QStringLiteral("已经有这个词了！"));
    return std::nullopt;
}

Change modifyWord(WordBankConnection &connection, GameState &state, const QString &word, const QString &count,
                  qint64 deck)
{
    const ExecuteResult result = connection.execute(statements::updateWord(word, count, state.selectedid));
    if (const auto failure = failureOf(result, QStringLiteral("修改失败："), wordGone))
        return {false, *failure};
    relist(connection, state, listing(deck, statements::newestFirstAfterModify()));
    return {true, informationNotice(QStringLiteral("修改成功！"))};
}

std::optional<Notice> refuseDelete(const GameState &state)
{
    if (state.selectedid.isEmpty())
        return informationNotice(QStringLiteral("请选择词语！"));
    return std::nullopt;
}

Notice deleteConfirmation()
{
    return {QStringLiteral("确认删除"), Shell::OkCancel, QStringLiteral("警告")};
}

Change deleteWord(WordBankConnection &connection, GameState &state, qint64 deck)
{
    const ExecuteResult result = asExecuted(DeckStore(connection).deleteWord(state.selectedid));
    if (const auto failure = failureOf(result, QStringLiteral("删除失败："), wordGone))
        return {false, *failure};
    // The word is gone: a second delete or a modify asks for a new selection.
    state.selectedid.clear();
    relist(connection, state, listing(deck, statements::wholeBank()));
    return {true, {}};
}

void searchWords(WordBankConnection &connection, GameState &state, const QString &word, const QString &count,
                 qint64 deck)
{
    connection.requery(state.recordset,
                       deck == 0 ? statements::search(word, count) : deckstatements::searchDeck(deck, word, count));
}

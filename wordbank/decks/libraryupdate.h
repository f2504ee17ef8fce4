#pragma once

#include "wordbank/bankfault.h"
#include "wordbank/decks/library.h"

#include <QString>

class WordBankConnection;

// What "更新内置词库" did to a player's bank.
struct LibraryUpdate
{
    bool ok = false;
    // Library words the bank lacked and now holds.
    qint64 wordsAdded = 0;
    // Words of the bank (the ones just added too) put into at least one deck
    // they were not in yet.
    qint64 wordsPlaced = 0;
    // Why nothing was changed, in Chinese, when not ok.
    QString reason;
    BankFault fault = BankFault::None;
};

// Brings the bank open on `connection` up to `library`, in one transaction:
// makes the tables of decks where they are missing, adds every library word
// the bank lacks (counted by its characters, as a new bank counts them),
// makes every library deck the bank lacks, puts every row holding a library
// word (compared exactly, as an add compares words) into that word's decks,
// and gives it the library's difficulty unless it has one already. Nothing
// is deleted or changed: a word's own decks and difficulty stay. A bank that
// another program holds is waited for once, as an import waits; on any
// failure the bank is left exactly as it was.
LibraryUpdate updateFromLibrary(WordBankConnection &connection, const Library &library);

// "已加入N个词语，M个词语归入分类".
QString libraryUpdateSummary(const LibraryUpdate &update);

#pragma once

#include <QString>

// Why the word bank refused an open or a statement, as far as the player
// needs to know it.
enum class BankFault {
    None,
    InUse,        // another program holds the bank
    ReadOnly,     // the file or its folder cannot be written
    DiskFull,     // the disk (or the bank's allowed size) is full
    NotAWordBank, // the file is no SQLite database, or holds no word table
    Missing,      // nothing is at the bank's path any more
    Other,        // anything else: the database's own text tells it
};

// The fault behind SQLite's result `sqliteCode` (primary or extended) for
// the bank at `path`. What stands at the path comes first: a folder is no
// word bank, and nothing there is a missing bank.
BankFault faultOf(int sqliteCode, const QString &path);

// The reason told after "添加失败：", "词库无法打开：" and the like: in Chinese
// for the causes a player meets, the database's own `databaseText` for any
// other cause.
QString faultReason(BankFault fault, const QString &databaseText);

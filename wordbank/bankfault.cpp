/*
 * Turns SQLite result codes into the few causes a player is told about, and each cause into its
 * message. faultOf looks at what stands at the path before it looks at the code, and faultReason
 * falls back to the database's own text for anything it has no message for.
 */
#include "wordbank/bankfault.h"

#include <QFileInfo>

#include <sqlite3.h>

BankFault faultOf(int sqliteCode, const QString &path)
{
    // Success is no fault even when nothing stands at the path.
    if (sqliteCode == SQLITE_OK)
        return BankFault::None;
    const QFileInfo file(path);
    if (file.isDir())
        return BankFault::NotAWordBank;
    // SQLite tells that the file it has open was deleted or replaced as
    // a read-only database.
    if (!file.exists() || sqliteCode == SQLITE_READONLY_DBMOVED)
        return BankFault::Missing;
    // Checked only after the extended SQLITE_READONLY_DBMOVED above, because masking to the low 8
    // bits turns every extended code into its primary one: SQLITE_BUSY_SNAPSHOT becomes
    // SQLITE_BUSY and so InUse, and DBMOVED would become ReadOnly.
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return BankFault::InUse;
    case SQLITE_READONLY:
        return BankFault::ReadOnly;
    case SQLITE_FULL:
        return BankFault::DiskFull;
    case SQLITE_NOTADB:
        return BankFault::NotAWordBank;
    default:
        return BankFault::Other;
    }
}

QString faultReason(BankFault fault, const QString &databaseText)
{
    switch (fault) {
    case BankFault::InUse:
        return QStringLiteral("词库正被另一个程序使用，请稍后再试");
    case BankFault::ReadOnly:
        return QStringLiteral("词库文件或它所在的文件夹是只读的");
    case BankFault::DiskFull:
        return QStringLiteral("磁盘已满");
    case BankFault::NotAWordBank:
        return QStringLiteral("这个文件不是词库");
    case BankFault::Missing:
        return QStringLiteral("数据库不存在");
    case BankFault::None:
    case BankFault::Other:
        break;
    }
    // None and Other both end here. An empty database text gives "未知错误".
    return databaseText.isEmpty() ? QStringLiteral("未知错误") : databaseText;
}

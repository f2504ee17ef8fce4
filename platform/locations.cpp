#include "platform/locations.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString bankName = QStringLiteral("caici.mdb");

Locations settled;

// Why writing failed, in the player's words, from the system's error number.
QString writeFailure(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘已满");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("磁盘配额已用完");
#endif
    case EFBIG:
        return QStringLiteral("文件超过了系统允许的大小");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入的权限");
    default:
        return QStringLiteral("写入失败（错误 %1）").arg(error);
    }
}

// Writes `shipped` into a temporary file in the player's folder and renames
// it to `bank`. The rename does not replace a file: should another start of
// the program have put a bank there meanwhile, that one is kept. On failure
// `whyNot` says why.
bool copyIntoPlace(const QString &shipped, const QString &bank, QString &whyNot)
{
    const QString folder = QFileInfo(bank).absolutePath();
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QDir().mkpath(folder)) {
        whyNot = QStringLiteral("无法建立文件夹“%1”").arg(shownFolder);
        return false;
    }
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly)) {
        whyNot = QStringLiteral("无法读取内置词库“%1”").arg(QDir::toNativeSeparators(shipped));
        return false;
    }
    QTemporaryFile copy(folder + QStringLiteral("/.caici.mdb-XXXXXX"));
    errno = 0;
    if (!copy.open()) {
        whyNot = QStringLiteral("无法在文件夹“%1”中写入：%2").arg(shownFolder, writeFailure(errno));
        return false;
    }
    bool written = true;
    int error = 0;
    while (written && !source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        errno = 0;
        written = !block.isEmpty() && copy.write(block) == block.size();
        error = errno;
    }
    if (written) {
        errno = 0;
        written = copy.flush();
        error = errno;
    }
#ifdef Q_OS_UNIX
    // On disk before it gets its name, so a crash cannot leave an empty bank.
    if (written) {
        written = ::fsync(copy.handle()) == 0;
        error = errno;
    }
#endif
    if (!written) {
        whyNot = QStringLiteral("无法在文件夹“%1”中写入：%2").arg(shownFolder, writeFailure(error));
        return false;
    }
    // QTemporaryFile renames only atomically, never by a copy, and fails
    // where a file of that name stands. On any failure it removes itself.
    errno = 0;
    if (!copy.rename(bank)) {
        whyNot = QStringLiteral("无法在文件夹“%1”中写入：%2").arg(shownFolder, writeFailure(errno));
        return false;
    }
    copy.setAutoRemove(false);
    return true;
}

} // namespace

Locations Locations::forProgramIn(const QString &programFolder, const QString &playerFolder)
{
    Locations rule;
    // Debian's package puts the program in the prefix's games folder.
    const QDir program(programFolder);
    if (program.dirName() != QStringLiteral(CAICI_BINDIR_NAME) && program.dirName() != QStringLiteral("games"))
        return rule;
    const QString shared = QDir::cleanPath(program.filePath(QStringLiteral(CAICI_BINDIR_TO_SHARED)));
    if (!QFileInfo(shared + u'/' + bankName).isFile())
        return rule;
    rule.m_sharedFolder = shared;
    rule.m_playerFolder = QDir::cleanPath(playerFolder);
    return rule;
}

QString Locations::wordBank() const
{
    if (installed())
        return QDir::toNativeSeparators(m_playerFolder + u'/' + bankName);
    QString path = currentDirectory();
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    return path + bankName;
}

QString Locations::shippedWordBank() const
{
    return installed() ? QDir::toNativeSeparators(m_sharedFolder + u'/' + bankName) : QString();
}

QString Locations::pagesFolder() const
{
    if (installed())
        return m_sharedFolder + QStringLiteral("/pages");
    // QDir joins without doubling the separator when the program runs from
    // the root of a drive.
    return QDir(QDir::fromNativeSeparators(currentDirectory())).filePath(QStringLiteral("pages"));
}

bool Locations::provideWordBank(QString *whyNotMade) const
{
    const QString bank = wordBank();
    if (fileExists(bank))
        return true;
    if (!installed())
        return false;
    QString whyNot;
    if (m_playerFolder.isEmpty()) {
        whyNot = QStringLiteral("系统没有给出存放玩家数据的文件夹");
    } else if (copyIntoPlace(shippedWordBank(), bank, whyNot) || fileExists(bank)) {
        // A failed rename may mean that another start copied it first.
        return true;
    }
    // With the shipped bank gone too, there is simply no bank.
    if (whyNotMade && fileExists(shippedWordBank()))
        *whyNotMade = whyNot;
    return false;
}

const Locations &locations()
{
    return settled;
}

void settleLocations(const Locations &rule)
{
    settled = rule;
}

QString playerDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

#include "platform/locations.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString bankName = QStringLiteral("caici.mdb");

Locations settled;

// Writes `shipped` into a temporary file in the player's folder and renames
// it to `bank`. The rename does not replace a file: should another start of
// the program have put a bank there meanwhile, that one is kept.
bool copyIntoPlace(const QString &shipped, const QString &bank)
{
    const QString folder = QFileInfo(bank).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile copy(folder + QStringLiteral("/.caici.mdb-XXXXXX"));
    if (!copy.open())
        return false;
    bool written = true;
    while (written && !source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        written = !block.isEmpty() && copy.write(block) == block.size();
    }
    written = written && copy.flush();
#ifdef Q_OS_UNIX
    // On disk before it gets its name, so a crash cannot leave an empty bank.
    written = written && ::fsync(copy.handle()) == 0;
#endif
    // QTemporaryFile renames only atomically, never by a copy, and fails
    // where a file of that name stands. On any failure it removes itself.
    if (!written || !copy.rename(bank))
        return false;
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

bool Locations::provideWordBank() const
{
    const QString bank = wordBank();
    if (fileExists(bank))
        return true;
    if (!installed() || m_playerFolder.isEmpty())
        return false;
    // A failed rename may mean that another start copied it first.
    return copyIntoPlace(shippedWordBank(), bank) || fileExists(bank);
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

/*
 * Wraps the current directory and two file checks: whether a name, possibly with a wildcard in its
 * last part, matches anything, and whether two names reach one file.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString currentDirectory()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

void enterProgramDirectory(const QString &programDirectory)
{
    QDir::setCurrent(programDirectory);
}

bool fileExists(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QFileInfo info(name);
    const QString pattern = info.fileName();
    const bool hasWildcards = pattern.contains(u'*') || pattern.contains(u'?') || pattern.contains(u'[');
    if (!hasWildcards)
        return info.exists() || info.isSymLink();
    const QDir folder = info.dir();
    // Hidden and system entries match too; . and .. never do, so "*" in an empty folder finds
    // nothing.
    return !folder.entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
}

bool isSameFile(const QString &a, const QString &b)
{
    struct stat first = {};
    struct stat second = {};
    if (a.isEmpty() || b.isEmpty() || ::stat(QFile::encodeName(a).constData(), &first) != 0
        || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    // Device and inode together identify a file.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

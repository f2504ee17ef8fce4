/*
 * Builds a throwaway installation under a temporary folder: a program folder, a shared folder
 * holding a page and a freshly built word bank, and a separate home. Every path is derived from
 * the temporary root and the given folder name, so the getters only compute strings. settle points
 * the program's location rule at this tree, and the destructor resets the rule.
 */
#include "tests/support/installedtree.h"

#include "platform/locations.h"
#include "wordbank/wordbankbuilder.h"

#include <QDir>
#include <QFile>

InstalledTree::InstalledTree(const QStringList &shippedWords, const QString &programFolderName)
    : m_programFolderName(programFolderName)
{
    // The QTemporaryDir member is created before this body runs and is invalid if it could not be
    // made.
    if (!m_root.isValid())
        qFatal("cannot make a temporary folder");
    const QDir root(m_root.path());
    // mkpath creates every missing parent, so the pages path also makes the shared folder the bank
    // is written into.
    if (!root.mkpath(programFolder()) || !root.mkpath(sharedFolder() + QStringLiteral("/pages"))
        || !root.mkpath(home()))
        qFatal("cannot lay out the installed tree");
    QFile page(sharedFolder() + QStringLiteral("/pages/home.html"));
    if (!page.open(QIODevice::WriteOnly) || page.write("<p>猜词</p>") < 0)
        qFatal("cannot write a page");
    QString error;
    if (!createWordBank(shippedBank(), shippedWords, &error))
        qFatal("cannot make the shipped bank: %s", qPrintable(error));
}

InstalledTree::~InstalledTree()
{
    // Resets the rule to a default Locations whether or not settle was called.
    settleLocations(Locations());
}

QString InstalledTree::prefix() const
{
    return m_root.filePath(QStringLiteral("prefix"));
}

QString InstalledTree::programFolder() const
{
    return prefix() + u'/' + m_programFolderName;
}

QString InstalledTree::sharedFolder() const
{
    // The macro is a relative path from the program folder; cleanPath folds any .. in it into a
    // plain path.
    return QDir::cleanPath(programFolder() + QStringLiteral("/" CAICI_BINDIR_TO_SHARED));
}

QString InstalledTree::shippedBank() const
{
    return sharedFolder() + QStringLiteral("/caici.mdb");
}

QString InstalledTree::home() const
{
    return m_root.filePath(QStringLiteral("home"));
}

QString InstalledTree::playerFolder() const
{
    return home() + QStringLiteral("/.local/share/caici");
}

QString InstalledTree::playerBank() const
{
    return playerFolder() + QStringLiteral("/caici.mdb");
}

void InstalledTree::settle() const
{
    settleLocations(Locations::forProgramIn(programFolder(), playerFolder()));
}

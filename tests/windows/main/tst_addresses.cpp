/*
 * Checks four things about the banner, home and support page addresses. They are file URLs under
 * the pages folder of the current directory. At the root they have no doubled separator. The pages
 * exist beside the built program. An installed program takes them from its shared folder whatever
 * the current directory is. Tests change the current directory, and cleanup restores the one
 * recorded at startup, so that each test starts from the same place.
 */
#include "app/addresses.h"
#include "platform/files.h"
#include "platform/locations.h"
#include "tests/support/installedtree.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestAddresses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_start = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_start); }
    void pages_areFileAddressesInThePagesFolderOfTheCurrentDirectory();
    void pages_atTheRootHaveNoDoubledSeparator();
    void pages_areCopiedBesideTheProgram();
    void pages_ofAnInstalledProgramComeFromItsSharedFolder();

private:
    QString m_start;
};

void TestAddresses::pages_areFileAddressesInThePagesFolderOfTheCurrentDirectory()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir::setCurrent(folder.path()));
    // The canonical path is used, so a temporary folder reached through a symbolic link still
    // compares equal to the addresses the program builds.
    const QString pages = QDir(folder.path()).canonicalPath() + QStringLiteral("/pages/");
    QCOMPARE(bannerPageAddress(), QUrl::fromLocalFile(pages + "banner.html"));
    QCOMPARE(homePageAddress(), QUrl::fromLocalFile(pages + "home.html"));
    QCOMPARE(supportPageAddress(), QUrl::fromLocalFile(pages + "support.html"));
    QCOMPARE(homePageAddress().scheme(), QStringLiteral("file"));
}

void TestAddresses::pages_atTheRootHaveNoDoubledSeparator()
{
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
    // At the root the expected path is /pages/home.html, not //pages/home.html. An empty host
    // shows that no part of the path was read as a host.
    QCOMPARE(homePageAddress().toLocalFile(), QDir::rootPath() + QStringLiteral("pages/home.html"));
    QVERIFY(homePageAddress().host().isEmpty());
}

void TestAddresses::pages_areCopiedBesideTheProgram()
{
    enterProgramDirectory(QStringLiteral(CAICI_RUNTIME_DIR));
    for (const QUrl &page : {bannerPageAddress(), homePageAddress(), supportPageAddress()})
        QVERIFY2(fileExists(page.toLocalFile()), qPrintable(page.toString()));
}

void TestAddresses::pages_ofAnInstalledProgramComeFromItsSharedFolder()
{
    InstalledTree tree;
    tree.settle();
    // Wherever the current directory is.
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
    const QString pages = tree.sharedFolder() + QStringLiteral("/pages/");
    QCOMPARE(bannerPageAddress(), QUrl::fromLocalFile(pages + "banner.html"));
    QCOMPARE(homePageAddress(), QUrl::fromLocalFile(pages + "home.html"));
    QCOMPARE(supportPageAddress(), QUrl::fromLocalFile(pages + "support.html"));
    QVERIFY(fileExists(homePageAddress().toLocalFile()));
}

QTEST_APPLESS_MAIN(TestAddresses)
#include "tst_addresses.moc"

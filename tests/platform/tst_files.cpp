/*
 * Tests the file helpers in platform/files.h against real files made in temporary folders. They
 * check whether a name, folder or wildcard pattern matches anything, how the current directory is
 * reported after entering one, and whether two paths lead to one file. Each test makes its own
 * QTemporaryDir, which is removed when it goes out of scope.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    void fileExists_matchesFilesFoldersAndWildcards_data();
    void fileExists_matchesFilesFoldersAndWildcards();
    void currentDirectory_hasNoTrailingSeparatorExceptAtTheRoot();
    void isSameFile_seesOneFileHoweverItIsNamed();
};

void TestFiles::fileExists_matchesFilesFoldersAndWildcards_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("a file") << "caici.mdb" << true;
    QTest::newRow("a folder") << "pages" << true;
    QTest::newRow("missing") << "other.mdb" << false;
    QTest::newRow("star") << "*.mdb" << true;
    QTest::newRow("question mark") << "caic?.mdb" << true;
    QTest::newRow("star matching nothing") << "*.txt" << false;
    // The set [bc] matches the leading c of caici.mdb.
    QTest::newRow("bracket set") << "[bc]aici.mdb" << true;
    QTest::newRow("empty name") << "" << false;
}

void TestFiles::fileExists_matchesFilesFoldersAndWildcards()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    // Every row gets a fresh folder holding one file and one subfolder.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("caici.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(folder.path()).mkdir("pages"));
    // An empty name stays an empty path, because joined to the folder it would name the folder
    // itself, which exists.
    const QString path = name.isEmpty() ? QString() : folder.filePath(name);
    QCOMPARE(fileExists(path), exists);
}

void TestFiles::currentDirectory_hasNoTrailingSeparatorExceptAtTheRoot()
{
    // The starting directory is restored at the end, so later tests run where they began.
    const QString before = QDir::currentPath();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    enterProgramDirectory(folder.path());
    // The comparison uses the canonical path, since the temporary folder's path may pass through a
    // symbolic link that the reported directory resolves.
    QCOMPARE(currentDirectory(), QDir(folder.path()).canonicalPath());
    QVERIFY(!currentDirectory().endsWith(u'/'));
    enterProgramDirectory(QDir::rootPath());
    // At the root the separator is the whole path, so it stays.
    QCOMPARE(currentDirectory(), QStringLiteral("/"));
    enterProgramDirectory(before);
}

void TestFiles::isSameFile_seesOneFileHoweverItIsNamed()
{
    QTemporaryDir folder;
    // Non-ASCII names make the paths go through the file-name encoding.
    const QString file = folder.filePath(QStringLiteral("词库.mdb"));
    const QString twin = folder.filePath(QStringLiteral("另一个.mdb"));
    for (const QString &path : {file, twin}) {
        QFile made(path);
        QVERIFY(made.open(QIODevice::WriteOnly));
        QVERIFY(made.write("same bytes") == 10);
    }
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("子")));
    const QString symbolic = folder.filePath(QStringLiteral("链接"));
    QVERIFY(QFile::link(file, symbolic));
    const QString hard = folder.filePath(QStringLiteral("硬链接"));
    // QFile::link makes only a symbolic link, so the POSIX call makes the hard link.
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);

    QVERIFY(isSameFile(file, file));
    QVERIFY(isSameFile(folder.filePath(QStringLiteral("子/../词库.mdb")), file));
    QVERIFY(isSameFile(symbolic, file));
    QVERIFY(isSameFile(hard, file));
    // Equal bytes make no same file; a missing file is no file at all.
    QVERIFY(!isSameFile(twin, file));
    // A missing path is not the same file, even as itself.
    QVERIFY(!isSameFile(folder.filePath(QStringLiteral("没有.mdb")), folder.filePath(QStringLiteral("没有.mdb"))));
    QVERIFY(!isSameFile(QString(), file));
}

QTEST_APPLESS_MAIN(TestFiles)
#include "tst_files.moc"

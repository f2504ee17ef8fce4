/*
 * Tests how the word bank file is located and opened: wordBankPath, openWithCheck, reopen and
 * openFailureMessage. Each test sets up a bank with TempWordBank or InstalledTree and records what
 * the program tells the player through RecordingShell. It then checks the returned OpenOutcome,
 * whether the connection is open, and that the file on disk was neither created nor changed.
 * openWithCheck warns the player about a missing bank and asks the shell to end the program.
 * reopen and an existing but unusable file fail without any message, leaving the player to be told
 * by the windows.
 */
#include "platform/locations.h"
#include "tests/support/installedtree.h"
#include "tests/support/recordingshell.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/unusablebanks.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Qt Test runs these private slots in declaration order; each slot ending in _data fills the rows
// for the slot of the same name without that suffix.
class TestWordBankFile : public QObject
{
    Q_OBJECT
private slots:
    void path_isBesideTheProgramAndBuiltAnewAtEveryUse();
    void openWithCheck_missingFileTellsThePlayerAndEndsTheProgram();
    void openWithCheck_existingFileOpens();
    void reopen_doesNotCheckAndNeverCreatesTheFile();
    void open_unusableFileFailsWithAReasonAndStaysUnchanged_data();
    void open_unusableFileFailsWithAReasonAndStaysUnchanged();
    void openWithCheck_installedOpensThePlayersCopyOfTheShippedBank();
    void openWithCheck_installedWithNeitherBankTellsThePlayerAndEndsTheProgram();
    void openWithCheck_installedCopyThatFailsSaysWhy();
};

// wordBankPath must be computed at every call, not cached. A second TempWordBank, nested inside
// the first, changes the answer, and once it is gone the answer is the first folder again.
void TestWordBankFile::path_isBesideTheProgramAndBuiltAnewAtEveryUse()
{
    TempWordBank first;
    // The expected folder is canonicalised, so wordBankPath must return the resolved path and not
    // the folder as it was handed in.
    QCOMPARE(wordBankPath(), QDir(first.folder()).canonicalPath() + "/caici.mdb");
    {
        TempWordBank second;
        QCOMPARE(wordBankPath(), QDir(second.folder()).canonicalPath() + "/caici.mdb");
    }
    // The inner bank has been destroyed here, so the path must follow the outer bank again; a
    // value remembered from the inner one would fail this comparison.
    QCOMPARE(wordBankPath(), QDir(first.folder()).canonicalPath() + "/caici.mdb");
}

void TestWordBankFile::openWithCheck_missingFileTellsThePlayerAndEndsTheProgram()
{
    RecordingShell shell;
    TempWordBank bank;
    // Only the file is removed, so its folder stays; the last check of this test proves that
    // openWithCheck does not put a new empty bank in its place.
    bank.remove();
    WordBankConnection connection(nullptr);
    // ProgramEnded means openWithCheck both showed the warning and asked the shell to end the
    // program; endRequests counts those requests.
    QCOMPARE(openWithCheck(connection), OpenOutcome::ProgramEnded);
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("数据库不存在"));
    // The missing-bank warning carries flags 0, unlike the 16 seen when the player's copy cannot
    // be made.
    QCOMPARE(shell.messages[0].flags, 0);
    QCOMPARE(shell.messages[0].caption, QStringLiteral("警告"));
    QCOMPARE(shell.endRequests, 1);
    QVERIFY(!connection.isOpen());
    // Opening a database by path can create an empty file; this proves no empty bank appeared.
    QVERIFY(!QFile::exists(bank.path()));
}

void TestWordBankFile::openWithCheck_existingFileOpens()
{
    RecordingShell shell;
    TempWordBank bank({"大象"});
    WordBankConnection connection(nullptr);
    QCOMPARE(openWithCheck(connection), OpenOutcome::Opened);
    QVERIFY(connection.isOpen());
    QVERIFY(shell.messages.isEmpty());
    QCOMPARE(shell.endRequests, 0);
}

void TestWordBankFile::reopen_doesNotCheckAndNeverCreatesTheFile()
{
    RecordingShell shell;
    TempWordBank bank({"大象"});
    WordBankConnection connection(nullptr);
    // reopen opens an existing bank without the missing-file check that openWithCheck makes.
    QCOMPARE(reopen(connection), OpenOutcome::Opened);
    bank.remove();
    // With the file gone, reopen fails quietly: it shows no message, asks for no end and does not
    // recreate the file.
    QCOMPARE(reopen(connection), OpenOutcome::Failed);
    QVERIFY(shell.messages.isEmpty());
    QCOMPARE(shell.endRequests, 0);
    QVERIFY(!QFile::exists(bank.path()));
    QVERIFY(connection.isOpen()); // the earlier connection stays
}

void TestWordBankFile::open_unusableFileFailsWithAReasonAndStaysUnchanged_data()
{
    // The kinds the windows are tried with, and more ways a file can be damaged.
    addUnusableBankRows();
    // 8192 bytes of a fixed, repeatable pattern with values 0 to 250, so every run damages the
    // file the same way.
    QTest::newRow("random bytes") << Spoil([](const TempWordBank &bank) {
        QByteArray bytes;
        for (int i = 0; i < 8192; ++i)
            bytes.append(char((i * 7919) % 251));
        bank.replaceWithBytes(bytes);
    });
    // A zero-length file, which has no database header at all.
    QTest::newRow("empty file") << Spoil([](const TempWordBank &bank) { bank.replaceWithBytes({}); });
    QTest::newRow("SQLite header, damaged body") << Spoil([](const TempWordBank &bank) {
        QByteArray bytes = bank.bytes();
        // The first 100 bytes, the size of an SQLite file header, stay as they are and the rest is
        // overwritten. The file thus still looks like a database, but its pages are damaged.
        for (qsizetype i = 100; i < bytes.size(); ++i)
            bytes[i] = char(0xA5);
        bank.replaceWithBytes(bytes);
    });
}

void TestWordBankFile::open_unusableFileFailsWithAReasonAndStaysUnchanged()
{
    QFETCH(Spoil, spoil);
    RecordingShell shell;
    TempWordBank bank({"大象", "小猫"});
    spoil(bank);
    // Taken after the damage, so the final comparison shows that the failed open itself left the
    // file as it found it.
    const QByteArray before = standing(bank);

    WordBankConnection connection(nullptr);
    QCOMPARE(openWithCheck(connection), OpenOutcome::Failed);
    QVERIFY(!connection.isOpen());
    // The connection keeps a non-empty error text, and openFailureMessage builds the player's
    // message from it behind a fixed prefix.
    QVERIFY(!connection.lastError().isEmpty());
    QVERIFY(openFailureMessage(connection).startsWith(QStringLiteral("词库无法打开：")));
    QVERIFY(shell.messages.isEmpty()); // the windows tell the player
    QCOMPARE(shell.endRequests, 0);
    QCOMPARE(standing(bank), before);
}

void TestWordBankFile::openWithCheck_installedOpensThePlayersCopyOfTheShippedBank()
{
    RecordingShell shell;
    InstalledTree tree({"大象", "小猫"});
    tree.settle();
    // In an installed tree the bank is the player's own copy, not the shipped file.
    QCOMPARE(wordBankPath(), tree.playerBank());
    WordBankConnection connection(nullptr);
    QCOMPARE(openWithCheck(connection), OpenOutcome::Opened);
    QVERIFY(shell.messages.isEmpty());
    // The first open made the player's copy with the shipped words.
    QCOMPARE(TempWordBank::wordsAt(tree.playerBank()), QStringList({"大象", "小猫"}));

    // Every later open uses the player's bank, the changed one.
    QVERIFY(connection.execute({QStringLiteral("delete from ciyu where 词语 = '小猫'"), {}}).ok);
    // A second connection, opened with both the check and reopen, must use the changed copy;
    // copying the shipped bank over it again would bring the deleted word back.
    WordBankConnection another(nullptr);
    QCOMPARE(openWithCheck(another), OpenOutcome::Opened);
    QCOMPARE(reopen(another), OpenOutcome::Opened);
    QCOMPARE(TempWordBank::wordsAt(tree.playerBank()), QStringList({"大象"}));
    // The shipped bank keeps both words, so changes reach only the player's copy.
    QCOMPARE(TempWordBank::wordsAt(tree.shippedBank()), QStringList({"大象", "小猫"}));
    QCOMPARE(shell.endRequests, 0);
}

void TestWordBankFile::openWithCheck_installedWithNeitherBankTellsThePlayerAndEndsTheProgram()
{
    RecordingShell shell;
    InstalledTree tree;
    tree.settle();
    // The shipped bank is removed after settling, so there is nothing to copy from.
    QVERIFY(QFile::remove(tree.shippedBank()));
    WordBankConnection connection(nullptr);
    QCOMPARE(openWithCheck(connection), OpenOutcome::ProgramEnded);
    QCOMPARE(shell.messages.size(), 1);
    QCOMPARE(shell.messages[0].text, QStringLiteral("数据库不存在"));
    QCOMPARE(shell.messages[0].flags, 0);
    QCOMPARE(shell.messages[0].caption, QStringLiteral("警告"));
    QCOMPARE(shell.endRequests, 1);
    QVERIFY(!connection.isOpen());
    // The failed open must not leave an empty player's bank behind.
    QVERIFY(!QFile::exists(tree.playerBank()));
}

// The shipped bank is there, but the player's copy cannot be made (here: a
// file stands where the data folder must go). The player is told that and
// why, not that the bank is missing.
void TestWordBankFile::openWithCheck_installedCopyThatFailsSaysWhy()
{
    RecordingShell shell;
    InstalledTree tree;
    tree.settle();
    // An empty file named .local in the home folder stands where a folder is needed, so the
    // player's data folder cannot be made.
    QFile blocker(tree.home() + QStringLiteral("/.local"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WordBankConnection connection(nullptr);
    QCOMPARE(openWithCheck(connection), OpenOutcome::ProgramEnded);
    QCOMPARE(shell.messages.size(), 1);
    // The message names the folder that could not be made, with native separators, and carries
    // flags 16 rather than the 0 of the missing-bank warning.
    QCOMPARE(shell.messages[0].text, QStringLiteral("无法创建词库：无法建立文件夹“%1”")
                                         .arg(QDir::toNativeSeparators(tree.playerFolder())));
    QCOMPARE(shell.messages[0].flags, 16);
    QCOMPARE(shell.messages[0].caption, QStringLiteral("警告"));
    QCOMPARE(shell.endRequests, 1);
    QVERIFY(!connection.isOpen());
    // The failure leaves the shipped bank where it was.
    QVERIFY(QFile::exists(tree.shippedBank()));
}

// These tests open no windows, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestWordBankFile)
#include "tst_wordbankfile.moc"

/*
 * Checks how Locations picks the word bank, shipped bank and pages folder from where the program
 * lies, and how provideWordBank fills in the player's bank. Each test builds an InstalledTree and
 * may break it. It then asks Locations::forProgramIn for a rule and checks both the rule's answers
 * and what is on disk afterwards. cleanup settles a default Locations and returns to the starting
 * directory, so a test that moves into the program's folder leaves nothing behind for the next
 * one. FileSizeLimit makes a copy fail partway, as a full disk would.
 */
#include "platform/files.h"
#include "platform/locations.h"
#include "tests/support/installedtree.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/wordbankbuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file compares as empty rather
// than stopping the test.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in a folder, hidden files too.
QStringList contentsOf(const QString &folder)
{
    // NoDotAndDotDot drops . and .., so an empty folder gives an empty list. A folder that does
    // not exist also gives one, which the failed-copy test relies on when the player's folder was
    // never made.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Limits the size of the files this process writes while it lives: a disk
// that fills up. Writes past the limit fail instead of ending the process.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise it
    // again. SIGXFSZ is ignored so a write past the limit fails with an error instead of the
    // signal's default action. The previous handler is saved for the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the old handler comes back, so no write in between can meet the
    // low limit with SIGXFSZ no longer ignored.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // The limit and the SIGXFSZ handler that were in force before construction, put back by the
    // destructor.
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// Gives count distinct words numbered from 1, enough to make a shipped bank much larger than a
// small file-size limit.
QStringList manyWords(int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words.append(QStringLiteral("预装词语") + QString::number(i));
    return words;
}

} // namespace

using Breakage = std::function<Locations(const InstalledTree &)>;

class TestLocations : public QObject
{
    Q_OBJECT
private slots:
    // Remembered so cleanup can come back here after tests that make the program's folder current.
    void initTestCase() { m_start = QDir::currentPath(); }
    void cleanup();
    void rule_isDecidedFromWhereTheProgramLies_data();
    void rule_isDecidedFromWhereTheProgramLies();
    void installed_firstNeedCopiesTheShippedBank();
    void installed_playersBankIsNeverReplaced();
    void installed_failedCopyLeavesNoBank_data();
    void installed_failedCopyLeavesNoBank();
    void besideTheProgram_aMissingBankIsNeverMade();

private:
    QString m_start;
};

void TestLocations::cleanup()
{
    // Puts back a default Locations and the starting directory, since tests settle rules and
    // change the current directory.
    settleLocations(Locations());
    QDir::setCurrent(m_start);
}

// In these rows, the program counts as installed only when it lies in the bin folder or in games
// and a real bank file is shipped. A missing bank, a folder in the bank's place, or a program
// folder called caici all give a portable program.
void TestLocations::rule_isDecidedFromWhereTheProgramLies_data()
{
    QTest::addColumn<QString>("programFolderName");
    QTest::addColumn<QString>("shipped"); // what stands at share/caici/caici.mdb
    QTest::addColumn<bool>("installed");
    QTest::newRow("installed in bin") << CAICI_BINDIR_NAME << "bank" << true;
    QTest::newRow("installed in games, as Debian lays it out") << "games" << "bank" << true;
    QTest::newRow("bin without a shipped bank") << CAICI_BINDIR_NAME << "nothing" << false;
    QTest::newRow("bin whose shipped bank is a folder") << CAICI_BINDIR_NAME << "folder" << false;
    QTest::newRow("portable folder of its own above a shipped bank") << "caici" << "bank" << false;
}

void TestLocations::rule_isDecidedFromWhereTheProgramLies()
{
    QFETCH(QString, programFolderName);
    QFETCH(QString, shipped);
    QFETCH(bool, installed);
    // The tree ships a one-word bank. Rows other than "bank" delete it, and "folder" puts a
    // directory where it stood.
    InstalledTree tree({QStringLiteral("大象")}, programFolderName);
    if (shipped != "bank")
        QVERIFY(QFile::remove(tree.shippedBank()));
    if (shipped == "folder")
        QVERIFY(QDir().mkdir(tree.shippedBank()));
    // The program's folder is the current directory, as start-up makes it.
    QVERIFY(QDir::setCurrent(tree.programFolder()));
    // Read back from QDir after the change, so the expected paths take the same form as the
    // current directory.
    const QString here = QDir::currentPath();

    const Locations rule = Locations::forProgramIn(tree.programFolder(), tree.playerFolder());
    QCOMPARE(rule.installed(), installed);
    // Installed means the bank sits in the player's folder and the pages in the shared folder.
    // Otherwise the bank and pages sit in the current directory and there is no shipped bank.
    if (installed) {
        QCOMPARE(rule.wordBank(), tree.playerBank());
        QCOMPARE(rule.shippedWordBank(), tree.shippedBank());
        QCOMPARE(rule.pagesFolder(), tree.sharedFolder() + "/pages");
    } else {
        QCOMPARE(rule.wordBank(), here + "/caici.mdb");
        QCOMPARE(rule.shippedWordBank(), QString());
        QCOMPARE(rule.pagesFolder(), here + "/pages");
    }
    // Deciding touches nothing.
    QVERIFY(!QFile::exists(tree.playerFolder()));
    QVERIFY(!QFile::exists(here + "/caici.mdb"));
}

void TestLocations::installed_firstNeedCopiesTheShippedBank()
{
    InstalledTree tree({QStringLiteral("大象"), QStringLiteral("长颈鹿")});
    const QByteArray shipped = bytesOf(tree.shippedBank());
    const Locations rule = Locations::forProgramIn(tree.programFolder(), tree.playerFolder());
    QVERIFY(!QFile::exists(tree.playerFolder()));

    // The player's folder does not exist yet, so provideWordBank must make it as well as copy the
    // bank into it.
    QVERIFY(rule.provideWordBank());
    QCOMPARE(bytesOf(tree.playerBank()), shipped);
    QCOMPARE(TempWordBank::wordsAt(tree.playerBank()), QStringList({"大象", "长颈鹿"}));
    QCOMPARE(contentsOf(tree.playerFolder()), QStringList({"caici.mdb"})); // no temporary file left
    QCOMPARE(bytesOf(tree.shippedBank()), shipped);
    // The copy must be writable so the player's own words can go into it.
    QVERIFY(QFileInfo(tree.playerBank()).isWritable());
}

void TestLocations::installed_playersBankIsNeverReplaced()
{
    InstalledTree tree({QStringLiteral("大象")});
    const Locations rule = Locations::forProgramIn(tree.programFolder(), tree.playerFolder());
    QVERIFY(rule.provideWordBank());
    // The player's words, then an upgrade that ships other words.
    QVERIFY(QFile::remove(tree.playerBank()));
    QString error;
    QVERIFY2(createWordBank(tree.playerBank(), {"我的词"}, &error), qPrintable(error));
    QVERIFY(QFile::remove(tree.shippedBank()));
    QVERIFY2(createWordBank(tree.shippedBank(), {"新版词语"}, &error), qPrintable(error));
    // Taken after both banks are rewritten, to prove the later calls leave the player's file byte
    // for byte as it is.
    const QByteArray players = bytesOf(tree.playerBank());

    // Both the rule already used and a newly decided one must succeed without copying, because the
    // player's bank exists.
    QVERIFY(rule.provideWordBank());
    QVERIFY(Locations::forProgramIn(tree.programFolder(), tree.playerFolder()).provideWordBank());
    QCOMPARE(bytesOf(tree.playerBank()), players);
    QCOMPARE(TempWordBank::wordsAt(tree.playerBank()), QStringList({"我的词"}));
}

// Each row breaks the tree before or while the rule is decided. A fileSizeLimit of 0 runs the copy
// unlimited, and %player in whyNot is replaced by the player's folder with native separators.
void TestLocations::installed_failedCopyLeavesNoBank_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<int>("fileSizeLimit"); // bytes a file may grow to; 0: no limit
    QTest::addColumn<QString>("whyNot");    // what the player is told; empty: the bank is simply missing
    QTest::newRow("shipped bank gone since start") << Breakage([](const InstalledTree &tree) {
        const Locations rule = Locations::forProgramIn(tree.programFolder(), tree.playerFolder());
        // The bank is removed only after the rule is decided, so the rule still says installed but
        // the copy has no source.
        QFile::remove(tree.shippedBank());
        return rule;
    }) << 0 << QString();
    QTest::newRow("player's folder cannot be made") << Breakage([](const InstalledTree &tree) {
        // A plain file made at .local under home stands where a folder on the player's path must
        // be made.
        QFile blocker(tree.home() + "/.local");
        if (!blocker.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(blocker.fileName()));
        return Locations::forProgramIn(tree.programFolder(), tree.playerFolder());
    }) << 0 << "无法建立文件夹“%player”";
    QTest::newRow("no data folder known") << Breakage([](const InstalledTree &tree) {
        // An empty player folder means no data folder is known, yet the rule must still count as
        // installed.
        return Locations::forProgramIn(tree.programFolder(), QString());
    }) << 0 << "系统没有给出存放玩家数据的文件夹";
    QTest::newRow("disk full during the copy") << Breakage([](const InstalledTree &tree) {
        return Locations::forProgramIn(tree.programFolder(), tree.playerFolder());
    }) << 8192 << "无法在文件夹“%player”中写入：文件超过了系统允许的大小";
}

void TestLocations::installed_failedCopyLeavesNoBank()
{
    QFETCH(Breakage, breakage);
    QFETCH(int, fileSizeLimit);
    QFETCH(QString, whyNot);
    InstalledTree tree(manyWords(2000));
    whyNot.replace(QStringLiteral("%player"), QDir::toNativeSeparators(tree.playerFolder()));
    // With a limit of 0 this only asks that the shipped bank is not empty. With 8192, 2000 words
    // must make it larger than 32768 bytes.
    QVERIFY(QFileInfo(tree.shippedBank()).size() > 4 * fileSizeLimit);
    const QByteArray shipped = bytesOf(tree.shippedBank());
    // Some breakages act while the rule is decided, so the rule comes from the row's function.
    const Locations rule = breakage(tree);
    QVERIFY(rule.installed());

    bool provided = true;
    // A marker value: rows that expect no message check that provideWordBank left it untouched.
    QString told = QStringLiteral("(not told)");
    if (fileSizeLimit > 0) {
        // The limit lasts only for this call. Its destructor lifts it before the checks below read
        // any files.
        FileSizeLimit limit(fileSizeLimit);
        provided = rule.provideWordBank(&told);
    } else {
        provided = rule.provideWordBank(&told);
    }
    QVERIFY(!provided);
    QCOMPARE(told, whyNot.isEmpty() ? QStringLiteral("(not told)") : whyNot);
    QVERIFY(!fileExists(rule.wordBank()));
    QVERIFY(!fileExists(tree.playerBank()));
    QCOMPARE(contentsOf(tree.playerFolder()), QStringList()); // no half bank under another name either
    // Compared only when the row left the shipped bank in place.
    if (QFile::exists(tree.shippedBank()))
        QCOMPARE(bytesOf(tree.shippedBank()), shipped);

    // Once the cause is gone, the next need copies it whole.
    if (fileSizeLimit > 0) {
        // Only the disk-full row retries. Its limit is gone now, while the other rows' causes
        // remain.
        QVERIFY(rule.provideWordBank());
        QCOMPARE(bytesOf(tree.playerBank()), shipped);
    }
}

void TestLocations::besideTheProgram_aMissingBankIsNeverMade()
{
    QTemporaryDir portable;
    QVERIFY(portable.isValid());
    enterProgramDirectory(portable.path());
    const Locations rule = Locations::forProgramIn(portable.path(), portable.filePath("player"));
    QVERIFY(!rule.installed());
    // With no bank beside a portable program, provideWordBank fails and creates nothing, not even
    // an empty bank.
    QVERIFY(!rule.provideWordBank());
    QCOMPARE(contentsOf(portable.path()), QStringList());
}

// Only files are involved, so no GUI application is made.
QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"

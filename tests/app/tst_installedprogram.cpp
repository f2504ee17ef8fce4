// The program installed in a tree its player cannot write, run as that
// player: the real start-up, and words added through the store. Run as root,
// the programs drop to an unprivileged user id first, since root may write
// anywhere.
#include "tests/support/installedtree.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/wordbankbuilder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <grp.h>
#include <unistd.h>

namespace {

// The user id the programs run as when the test runs as root: nobody's.
constexpr uid_t playerId = 65534;
constexpr gid_t playerGroup = 65534;

bool runningAsRoot()
{
    return geteuid() == 0;
}

// Makes everything under `folder` read-only, or writable again for its owner.
void setWritable(const QString &folder, bool writable)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList paths{folder};
    while (entries.hasNext())
        paths.append(entries.next());
    for (const QString &path : paths) {
        QFile::Permissions permissions = QFile::permissions(path);
        if (writable)
            permissions |= QFile::WriteOwner | QFile::WriteUser;
        else
            permissions &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
        QFile::setPermissions(path, permissions);
    }
}

// Every file under `folder` with its size and time of change: what a program
// that writes nothing there leaves as it was.
QStringList listing(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.append(QStringLiteral("%1 %2 %3")
                           .arg(info.filePath())
                           .arg(info.isDir() ? -1 : info.size())
                           .arg(info.lastModified().toMSecsSinceEpoch()));
    }
    entries.sort();
    return entries;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of one of the test programs, where the player can run it.
QString copyProgram(const QString &program, const QString &folder)
{
    const QString copy = folder + u'/' + QFileInfo(program).fileName();
    if (!QFile::copy(program, copy))
        qFatal("cannot copy %s to %s", qPrintable(program), qPrintable(folder));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOther | QFile::ReadOther | QFile::ExeGroup
                                    | QFile::ReadGroup);
    return copy;
}

} // namespace

class TestInstalledProgram : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void playerAddsWordsToTheirOwnBank_andAnUpgradeKeepsThem();
    void startUp_findsPagesAndTextsFromWhereTheProgramLies();
    void portableFolderWithoutABank_tellsThePlayerAndEnds();

private:
    // Runs `program` as the player, whose home is `home`; returns its output.
    QString runAsPlayer(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

    InstalledTree *m_tree = nullptr;
    QTemporaryDir *m_tools = nullptr;
};

void TestInstalledProgram::init()
{
    m_tree = new InstalledTree({"大象", "长颈鹿"});
    m_tools = new QTemporaryDir;
    QVERIFY(m_tools->isValid());
    // The player must reach the tree, the programs and a home of their own.
    for (const QString &folder : {m_tree->root(), m_tools->path()})
        QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
    if (runningAsRoot())
        QCOMPARE(chown(qPrintable(m_tree->home()), playerId, playerGroup), 0);
}

void TestInstalledProgram::cleanup()
{
    setWritable(m_tree->root(), true);
    delete m_tree;
    delete m_tools;
}

QString TestInstalledProgram::runAsPlayer(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", m_tree->home());
    environment.remove("XDG_DATA_HOME");
    environment.insert("XDG_RUNTIME_DIR", m_tree->home());
    if (runningAsRoot()) {
        // The player cannot read the leak suppressions wherever the sources lie.
        environment.remove("LSAN_OPTIONS");
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        process.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(playerGroup) != 0 || setuid(playerId) != 0)
                _exit(120);
        });
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_tree->home());
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qWarning("%s did not finish", qPrintable(program));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return output;
}

void TestInstalledProgram::playerAddsWordsToTheirOwnBank_andAnUpgradeKeepsThem()
{
    const QString adder = copyProgram(QStringLiteral(PLAYER_WORD_ADDER), m_tools->path());
    setWritable(m_tree->prefix(), false);
    const QByteArray shipped = bytesOf(m_tree->shippedBank());
    const QStringList installed = listing(m_tree->prefix());

    int code = -1;
    QString output = runAsPlayer(adder, {m_tree->programFolder(), "派对"}, &code);
    QCOMPARE(code, 0);
    QVERIFY2(output.contains("installed yes\nbank " + m_tree->playerBank() + "\n"), qPrintable(output));
    QVERIFY2(output.contains("added 派对"), qPrintable(output));
    QCOMPARE(TempWordBank::wordsAt(m_tree->playerBank()), QStringList({"大象", "长颈鹿", "派对"}));
    QCOMPARE(bytesOf(m_tree->shippedBank()), shipped);
    QCOMPARE(listing(m_tree->prefix()), installed);
    if (runningAsRoot())
        QCOMPARE(QFileInfo(m_tree->playerBank()).ownerId(), playerId);

    // An upgrade ships other words; the player's bank stays theirs.
    setWritable(m_tree->prefix(), true);
    QVERIFY(QFile::remove(m_tree->shippedBank()));
    QString error;
    QVERIFY2(createWordBank(m_tree->shippedBank(), {"新版词语"}, &error), qPrintable(error));
    setWritable(m_tree->prefix(), false);
    output = runAsPlayer(adder, {m_tree->programFolder(), "猜谜"}, &code);
    QCOMPARE(code, 0);
    QVERIFY2(output.contains("added 猜谜"), qPrintable(output));
    QCOMPARE(TempWordBank::wordsAt(m_tree->playerBank()), QStringList({"大象", "长颈鹿", "派对", "猜谜"}));
    QCOMPARE(TempWordBank::wordsAt(m_tree->shippedBank()), QStringList({"新版词语"}));
}

void TestInstalledProgram::startUp_findsPagesAndTextsFromWhereTheProgramLies()
{
    copyProgram(QStringLiteral(STARTUP_PROBE), m_tree->programFolder());
    setWritable(m_tree->prefix(), false);
    const QStringList installed = listing(m_tree->prefix());
    int code = -1;
    const QString output
        = runAsPlayer(m_tree->programFolder() + "/" + QFileInfo(QStringLiteral(STARTUP_PROBE)).fileName(), {"close"}, &code);
    QCOMPARE(code, 0);
    const QString homePage = QUrl::fromLocalFile(m_tree->sharedFolder() + "/pages/home.html").toString();
    QVERIFY2(output.contains("open " + homePage + "\n"), qPrintable(output));
    QVERIFY2(output.contains("qt texts chinese"), qPrintable(output));
    // Starting needs no bank: it is copied when a game or the manager first needs it.
    QVERIFY(!QFile::exists(m_tree->playerBank()));
    QCOMPARE(listing(m_tree->prefix()), installed);
}

void TestInstalledProgram::portableFolderWithoutABank_tellsThePlayerAndEnds()
{
    const QString portable = m_tools->filePath("portable");
    QVERIFY(QDir().mkdir(portable));
    const QString adder = copyProgram(QStringLiteral(PLAYER_WORD_ADDER), portable);
    // The player's own folder: they could write a bank there, but the program makes none.
    if (runningAsRoot())
        QCOMPARE(chown(qPrintable(portable), playerId, playerGroup), 0);
    int code = -1;
    const QString output = runAsPlayer(adder, {portable, "派对"}, &code);
    QCOMPARE(code, 0);
    QVERIFY2(output.contains("installed no\nbank " + portable + "/caici.mdb\n"), qPrintable(output));
    QVERIFY2(output.endsWith("message 警告: 数据库不存在\nended\n"), qPrintable(output));
    QVERIFY(!QFile::exists(portable + "/caici.mdb"));
    QVERIFY(!QFile::exists(m_tree->home() + "/.local"));
}

QTEST_GUILESS_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"

#include "tests/support/bankdecks.h"
#include "tests/support/banklock.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/decks/libraryupdate.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A small library: 对牛弹琴 is in two decks.
Library smallLibrary()
{
    Library library;
    library.decks = {
        {QStringLiteral("乐器"),
         {{QStringLiteral("鼓"), Difficulty::Easy}, {QStringLiteral("对牛弹琴"), Difficulty::Hard}}},
        {QStringLiteral("动物"),
         {{QStringLiteral("大象"), Difficulty::Easy}, {QStringLiteral("小猫"), Difficulty::Easy},
          {QStringLiteral("鸭嘴兽"), Difficulty::Hard}}},
        {QStringLiteral("成语"),
         {{QStringLiteral("对牛弹琴"), Difficulty::Hard}, {QStringLiteral("守株待兔"), Difficulty::Medium}}},
    };
    return library;
}

using Decks = QMap<QString, QStringList>;
using Difficulties = QMap<QString, QString>;

const Decks smallLibraryDecks{
    {QStringLiteral("乐器"), {QStringLiteral("对牛弹琴"), QStringLiteral("鼓")}},
    {QStringLiteral("动物"), {QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("鸭嘴兽")}},
    {QStringLiteral("成语"), {QStringLiteral("守株待兔"), QStringLiteral("对牛弹琴")}},
};

LibraryUpdate update(const TempWordBank &bank, const Library &library = smallLibrary())
{
    WordBankConnection connection(nullptr);
    if (!connection.open(bank.path()))
        qFatal("cannot open the bank");
    return updateFromLibrary(connection, library);
}

enum Refusal { ReadOnly, Locked, DiskFull, WordRefused, WordDropped, PlacingRefused };

} // namespace

class TestLibraryUpdate : public QObject
{
    Q_OBJECT
private slots:
    void oldBank_getsTheMissingWordsAndEveryDeck();
    void secondUpdate_findsNothingToDo();
    void bankWithDecks_keepsItsOwnDecksAndDifficulty();
    void wordHeldByTwoRows_isPlacedWithBoth();
    void bankMadeFromAnOlderShippedList_getsTheWholeLibrary();
    void summary_saysWhatWasDone();
    void refusedUpdate_leavesTheBankAsItWasAndSaysWhy_data();
    void refusedUpdate_leavesTheBankAsItWasAndSaysWhy();
    void lockedBank_isWaitedForOnce();
};

// A bank made by an older version: the word table alone. Its rows keep their
// IDs, words and counts; the new words come after them.
void TestLibraryUpdate::oldBank_getsTheMissingWordsAndEveryDeck()
{
    TempWordBank bank({QStringLiteral("小猫"), QStringLiteral("我们班的词"), QStringLiteral("鼓")});
    const QList<TempWordBank::Row> before = bank.rows();
    QCOMPARE(deckTablesAt(bank.path()), 0);

    const LibraryUpdate done = update(bank);
    QVERIFY2(done.ok, qPrintable(done.reason));
    QCOMPARE(done.wordsAdded, 4); // 对牛弹琴 大象 鸭嘴兽 守株待兔
    QCOMPARE(done.wordsPlaced, 6);
    QCOMPARE(done.reason, QString());

    const QList<TempWordBank::Row> after = bank.rows();
    QCOMPARE(after.mid(0, 3), before);
    QCOMPARE(after.size(), 7);
    QStringList added;
    for (const TempWordBank::Row &row : after.mid(3)) {
        added.append(row.word);
        QCOMPARE(row.count, QString::number(row.word.size()));
    }
    QCOMPARE(added, (QStringList{QStringLiteral("对牛弹琴"), QStringLiteral("大象"), QStringLiteral("鸭嘴兽"),
                                 QStringLiteral("守株待兔")}));
    QCOMPARE(deckTablesAt(bank.path()), 3);
    QCOMPARE(decksAt(bank.path()), smallLibraryDecks);
    QCOMPARE(difficultiesAt(bank.path()),
             (Difficulties{{QStringLiteral("小猫"), QStringLiteral("易")},
                           {QStringLiteral("鼓"), QStringLiteral("易")},
                           {QStringLiteral("对牛弹琴"), QStringLiteral("难")},
                           {QStringLiteral("大象"), QStringLiteral("易")},
                           {QStringLiteral("鸭嘴兽"), QStringLiteral("难")},
                           {QStringLiteral("守株待兔"), QStringLiteral("中")}}));
}

void TestLibraryUpdate::secondUpdate_findsNothingToDo()
{
    TempWordBank bank({QStringLiteral("小猫")});
    QVERIFY(update(bank).ok);
    const QList<TempWordBank::Row> rows = bank.rows();
    const LibraryUpdate again = update(bank);
    QVERIFY2(again.ok, qPrintable(again.reason));
    QCOMPARE(again.wordsAdded, 0);
    QCOMPARE(again.wordsPlaced, 0);
    QCOMPARE(bank.rows(), rows);
    QCOMPARE(decksAt(bank.path()), smallLibraryDecks);
}

// The player's own deck of a library deck's name is that deck: the library
// words join the player's words in it. A word already in its deck is not
// counted, a difficulty the player gave stays, and nothing is taken out.
void TestLibraryUpdate::bankWithDecks_keepsItsOwnDecksAndDifficulty()
{
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫"), QStringLiteral("我家的狗")});
    for (const QString &create : deckschema::createStatements())
        bank.exec(create);
    bank.exec(QStringLiteral("insert into fenlei (ID, 名称) values (7, '动物'), (8, '我的分类')"));
    // 大象 is in 动物 already, 小猫 only in the player's own deck, 我家的狗 in both.
    bank.exec(QStringLiteral("insert into fenleiciyu (fenleiID, ciyuID) values (7, 1), (8, 2), (7, 3), (8, 3)"));
    bank.exec(QStringLiteral("insert into nandu (ciyuID, 难度) values (1, '难'), (3, '中')"));

    const LibraryUpdate done = update(bank);
    QVERIFY2(done.ok, qPrintable(done.reason));
    QCOMPARE(done.wordsAdded, 4);
    QCOMPARE(done.wordsPlaced, 5); // 小猫 and the four new words; not 大象
    Decks expected = smallLibraryDecks;
    expected[QStringLiteral("动物")].append(QStringLiteral("我家的狗"));
    expected[QStringLiteral("我的分类")] = {QStringLiteral("小猫"), QStringLiteral("我家的狗")};
    std::sort(expected[QStringLiteral("动物")].begin(), expected[QStringLiteral("动物")].end());
    QCOMPARE(decksAt(bank.path()), expected);
    const Difficulties difficulties = difficultiesAt(bank.path());
    QCOMPARE(difficulties.value(QStringLiteral("大象")), QStringLiteral("难"));
    QCOMPARE(difficulties.value(QStringLiteral("我家的狗")), QStringLiteral("中"));
    QCOMPARE(difficulties.value(QStringLiteral("小猫")), QStringLiteral("易"));
}

// Words are compared exactly, as an add compares them: both rows of a word
// go into its decks, and a word with a blank around it is another word.
void TestLibraryUpdate::wordHeldByTwoRows_isPlacedWithBoth()
{
    TempWordBank bank({QStringLiteral("鼓"), QStringLiteral("鼓"), QStringLiteral(" 大象")});
    const LibraryUpdate done = update(bank);
    QVERIFY2(done.ok, qPrintable(done.reason));
    QCOMPARE(done.wordsAdded, 5);
    QCOMPARE(done.wordsPlaced, 6);
    QCOMPARE(decksAt(bank.path()).value(QStringLiteral("乐器")),
             (QStringList{QStringLiteral("对牛弹琴"), QStringLiteral("鼓"), QStringLiteral("鼓")}));
    QCOMPARE(bank.words().count(QStringLiteral("大象")), 1);
    QVERIFY(bank.words().contains(QStringLiteral(" 大象")));
}

// A player's bank copied from the shipped bank of an earlier version, with
// a word of their own and one of the old words deleted: the whole built-in
// library is then in it, and nothing of the player's is lost.
void TestLibraryUpdate::bankMadeFromAnOlderShippedList_getsTheWholeLibrary()
{
    const Library library = library::builtIn();
    QVERIFY(library.ok());
    const QList<LibraryWord> words = library.words();
    QStringList older;
    for (qsizetype i = 0; i < words.size(); i += 3)
        older.append(words[i].word);
    older.append(QStringLiteral("我们自己的词"));
    TempWordBank bank(older);
    bank.exec(QStringLiteral("delete from ciyu where ID = 2"));
    const qsizetype inBank = older.size() - 2; // without the deleted word and the player's own

    QElapsedTimer timer;
    timer.start();
    const LibraryUpdate done = update(bank, library);
    qInfo("update of a bank of %lld words: %lld ms", static_cast<long long>(older.size()),
          static_cast<long long>(timer.elapsed()));
    QVERIFY2(done.ok, qPrintable(done.reason));
    QCOMPARE(done.wordsAdded, words.size() - inBank);
    QCOMPARE(done.wordsPlaced, words.size());
    const QStringList after = bank.words();
    QCOMPARE(after.size(), words.size() + 1);
    QVERIFY(after.contains(QStringLiteral("我们自己的词")));
    QCOMPARE(decksAt(bank.path()).size(), library.decks.size());
    QCOMPARE(difficultiesAt(bank.path()).size(), words.size());
}

void TestLibraryUpdate::summary_saysWhatWasDone()
{
    LibraryUpdate done;
    done.ok = true;
    done.wordsAdded = 4512;
    done.wordsPlaced = 6292;
    QCOMPARE(libraryUpdateSummary(done), QStringLiteral("已加入4512个词语，6292个词语归入分类"));
    done.wordsAdded = 0;
    done.wordsPlaced = 0;
    QCOMPARE(libraryUpdateSummary(done), QStringLiteral("已加入0个词语，0个词语归入分类"));
}

void TestLibraryUpdate::refusedUpdate_leavesTheBankAsItWasAndSaysWhy_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("withDecks");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<BankFault>("fault");
    const QString readOnly = QStringLiteral("词库文件或它所在的文件夹是只读的");
    const QString inUse = QStringLiteral("词库正被另一个程序使用，请稍后再试");
    QTest::newRow("read-only old bank") << int(ReadOnly) << false << readOnly << BankFault::ReadOnly;
    QTest::newRow("read-only bank with decks") << int(ReadOnly) << true << readOnly << BankFault::ReadOnly;
    QTest::newRow("locked old bank") << int(Locked) << false << inUse << BankFault::InUse;
    QTest::newRow("locked bank with decks") << int(Locked) << true << inUse << BankFault::InUse;
    QTest::newRow("full disk") << int(DiskFull) << false << QStringLiteral("磁盘已满") << BankFault::DiskFull;
    QTest::newRow("a word refused midway") << int(WordRefused) << false << QStringLiteral("不收") << BankFault::Other;
    QTest::newRow("a word dropped silently")
        << int(WordDropped) << false << QStringLiteral("词库没有收下词语“鸭嘴兽”") << BankFault::Other;
    QTest::newRow("placing refused at the end")
        << int(PlacingRefused) << true << QStringLiteral("不收") << BankFault::Other;
}

// Whatever the bank refuses, and however late, nothing of the update stays:
// not a word, not a table, not a deck.
void TestLibraryUpdate::refusedUpdate_leavesTheBankAsItWasAndSaysWhy()
{
    QFETCH(int, refusal);
    QFETCH(bool, withDecks);
    QFETCH(QString, reason);
    QFETCH(BankFault, fault);
    TempWordBank bank({QStringLiteral("小猫")});
    if (withDecks) {
        for (const QString &create : deckschema::createStatements())
            bank.exec(create);
    }
    if (refusal == WordRefused)
        bank.exec(QStringLiteral("create trigger nope before insert on ciyu when new.词语 = '鸭嘴兽' "
                                 "begin select raise(abort, '不收'); end"));
    if (refusal == WordDropped)
        bank.exec(QStringLiteral("create trigger nope before insert on ciyu when new.词语 = '鸭嘴兽' "
                                 "begin select raise(ignore); end"));
    if (refusal == PlacingRefused)
        bank.exec(QStringLiteral("create trigger nope before insert on fenleiciyu "
                                 "when (select count(*) from fenleiciyu) = 5 begin select raise(abort, '不收'); end"));
    const ShortBusyTimeout shortWait(200);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // The tests run as root, who may write to any file: the connection is
    // made read-only instead. A bank that may not grow by a page is full.
    if (refusal == ReadOnly)
        QVERIFY(connection.execute({QStringLiteral("pragma query_only = 1"), {}}).ok);
    if (refusal == DiskFull)
        QVERIFY(connection.execute({QStringLiteral("pragma max_page_count = 1"), {}}).ok);
    const QByteArray before = bank.bytes();
    std::unique_ptr<BankLock> lock(refusal == Locked ? new BankLock(bank.path()) : nullptr);

    const LibraryUpdate done = updateFromLibrary(connection, smallLibrary());
    lock.reset();
    QVERIFY(!done.ok);
    QCOMPARE(done.reason, reason);
    QCOMPARE(done.fault, fault);
    QCOMPARE(done.wordsAdded, 0);
    QCOMPARE(done.wordsPlaced, 0);
    QCOMPARE(bank.bytes(), before);
    QCOMPARE(deckTablesAt(bank.path()), withDecks ? 3 : 0);

    // No transaction is left open: the connection's next change is saved at
    // once, and nothing of the update with it.
    if (refusal == ReadOnly)
        QVERIFY(connection.execute({QStringLiteral("pragma query_only = 0"), {}}).ok);
    if (refusal == DiskFull)
        QVERIFY(connection.execute({QStringLiteral("pragma max_page_count = 1073741823"), {}}).ok);
    QVERIFY(connection.execute(statements::insertWord(QStringLiteral("新词"), QStringLiteral("2"))).ok);
    QCOMPARE(bank.words(), (QStringList{QStringLiteral("小猫"), QStringLiteral("新词")}));
    QCOMPARE(deckTablesAt(bank.path()), withDecks ? 3 : 0);

    // Once the bank is free again, the same connection brings it up to date.
    if (refusal == Locked) {
        const LibraryUpdate retried = updateFromLibrary(connection, smallLibrary());
        QVERIFY2(retried.ok, qPrintable(retried.reason));
        QCOMPARE(decksAt(bank.path()), smallLibraryDecks);
    }
}

// The whole update waits for a bank that another program holds once, as an
// import does, not once for each of its statements.
void TestLibraryUpdate::lockedBank_isWaitedForOnce()
{
    TempWordBank bank({QStringLiteral("小猫")});
    constexpr int wait = 600;
    const ShortBusyTimeout shortWait(wait);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    const BankLock lock(bank.path());
    QElapsedTimer timer;
    timer.start();
    const LibraryUpdate done = updateFromLibrary(connection, smallLibrary());
    const qint64 waited = timer.elapsed();
    QVERIFY(!done.ok);
    QCOMPARE(done.fault, BankFault::InUse);
    QVERIFY2(waited >= wait - 50 && waited < 2 * wait, qPrintable(QString::number(waited)));
}

QTEST_GUILESS_MAIN(TestLibraryUpdate)
#include "tst_libraryupdate.moc"

/*
 * Tests DeckStore on a temporary SQLite word bank whose only table at first is `ciyu`. A store
 * reads such a bank as having no decks and leaves it byte for byte unchanged. Its first write
 * makes the `fenlei`, `fenleiciyu` and `nandu` tables inside that write's own transaction. Each
 * test opens a WordBankConnection on the bank's path and wraps it in a DeckStore. It then checks
 * the results against the bank's bytes, its table list, its words, or rows read back through a
 * record set. Other tests cover deck-name rules, which apply before any write, and banks that are
 * read-only or reserved by another connection: these still list and search, but refuse every write
 * with a Chinese reason.
 */
#include "tests/support/bankdecks.h"
#include "tests/support/banklock.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/decks/deckschema.h"
#include "wordbank/decks/deckstatements.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// The bank gives these words IDs 1 to 6 in this order, as the whole-bank ID lists show, so 3 is 小猫
// and 4 is 猫头鹰 in the tests below.
const QStringList animals{"大象", "长颈鹿", "小猫", "猫头鹰", "打篮球", "跳绳"};

// The IDs, words and counts a query lists, as the manager's list reads them.
QStringList wordsListed(WordBankConnection &connection, const Statement &statement)
{
    // The record set is walked from its first row until it is past the last row, taking the `词语`
    // column of each row; a query that lists another column aliases it as `词语`. The handle is
    // released before returning.
    QStringList words;
    const RecordSetHandle handle = connection.query(statement);
    for (connection.moveFirst(handle); !connection.isAfterLast(handle); connection.moveNext(handle))
        words.append(connection.fieldText(handle, QStringLiteral("词语")));
    connection.release(handle);
    return words;
}

// Another program in the middle of a change: it holds a write reservation
// on the bank (readers may still read) until the object goes.
class WritingElsewhere
{
public:
    // `begin immediate` takes SQLite's write reservation at once. The update then rewrites row 1
    // with its own value, so the transaction holds a real change without altering any data.
    explicit WritingElsewhere(const QString &path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("begin immediate")));
        QVERIFY(query.exec(QStringLiteral("update ciyu set 字数 = 字数 where ID = 1")));
    }
    // `rollback` ends the reservation and leaves the file as it was. The inner block lets the
    // QSqlDatabase handle go out of scope before removeDatabase, which Qt otherwise reports as a
    // connection still in use.
    ~WritingElsewhere()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(name, false);
            QSqlQuery(database).exec(QStringLiteral("rollback"));
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    // This is the Qt connection name under which the other program's connection is registered,
    // apart from the one the store uses.
    const QString name = QStringLiteral("writing-elsewhere");
};

} // namespace

class TestDeckStore : public QObject
{
    Q_OBJECT
private slots:
    void oldBank_readsWithoutDecksAndStaysUntouched();
    void firstWrite_makesTheTablesInItsOwnTransaction();
    void failedFirstWrite_leavesNoTablesBehind();
    void decks_listInTheOrderMadeWithTheirWordCounts();
    void deckWords_listNewestFirstAndSearchWithinTheDeck();
    void wordIds_ofDecksAndDifficulty_data();
    void wordIds_ofDecksAndDifficulty();
    void deleteWord_removesItsMembershipsAndDifficultyTogether();
    void deleteWord_onAnOldBankSendsOnlyTheWordTablesDelete();
    void deleteWord_refusedCommitKeepsTheWordInItsDecks();
    void modifyWord_keepsItsDecksAndDifficulty();
    void deleteDeck_keepsItsWords();
    void addWordToDeck_isOneTransaction();
    void names_problemsAreRefusedBeforeAnyWrite_data();
    void names_problemsAreRefusedBeforeAnyWrite();
    void names_areTrimmedAndMayBeKeptOnRename();
    void wordDecks_giveEveryWordsDecksAndDifficulty();
    void deckNameForFile_isTheFilesNameMadeUsable_data();
    void deckNameForFile_isTheFilesNameMadeUsable();
    void refusedBank_listsAndSearchesButRefusesWritesInChinese_data();
    void refusedBank_listsAndSearchesButRefusesWritesInChinese();
};

// With no deck tables, a read answers as for an empty deck setup rather than failing: no decks,
// every word for an empty deck list, every word counted as without difficulty, no word for Easy,
// and 0 from deckNamed for a name not found.
void TestDeckStore::oldBank_readsWithoutDecksAndStaysUntouched()
{
    TempWordBank bank(animals);
    const QByteArray before = bank.bytes();
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    QCOMPARE(store.hasDeckTables(), std::optional<bool>(false));
    QCOMPARE(store.decks(), std::optional<QList<Deck>>(QList<Deck>{}));
    QCOMPARE(store.wordIds({}), std::optional<QList<qint32>>({1, 2, 3, 4, 5, 6}));
    QCOMPARE(store.wordIds({}, Difficulty::None), std::optional<QList<qint32>>({1, 2, 3, 4, 5, 6}));
    QCOMPARE(store.wordIds({}, Difficulty::Easy), std::optional<QList<qint32>>(QList<qint32>{}));
    QCOMPARE(store.wordIds({1}), std::optional<QList<qint32>>(QList<qint32>{}));
    QCOMPARE(store.decksOfWord(1), std::optional<QList<Deck>>(QList<Deck>{}));
    QCOMPARE(store.difficultyOf(1), std::optional<Difficulty>(Difficulty::None));
    QCOMPARE(store.deckNamed(QStringLiteral("动物")), std::optional<qint64>(0));
    WordDecks all;
    QVERIFY(store.wordDecks(&all));
    QVERIFY(all.decks.isEmpty());
    // Reads must not make the deck tables, which is checked both by the table list and by the
    // unchanged bytes.
    QCOMPARE(tablesAt(bank.path()), QStringList{"ciyu"});
    QCOMPARE(bank.bytes(), before);
}

void TestDeckStore::firstWrite_makesTheTablesInItsOwnTransaction()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const DeckWrite made = store.createDeck(QStringLiteral("动物"));
    QVERIFY2(made.ok, qPrintable(made.error));
    QVERIFY(made.id > 0);
    // One createDeck on a `ciyu`-only bank is enough to add all three deck tables.
    QCOMPARE(tablesAt(bank.path()), (QStringList{"ciyu", "fenlei", "fenleiciyu", "nandu"}));
    QCOMPARE(store.hasDeckTables(), std::optional<bool>(true));
    QCOMPARE(store.decks(), std::optional<QList<Deck>>({{made.id, QStringLiteral("动物"), 0}}));
    // The connection is back to committing every statement at once.
    QVERIFY(connection.execute(statements::insertWord(QStringLiteral("小狗"), QStringLiteral("2"))).ok);
    QCOMPARE(bank.words().last(), QStringLiteral("小狗"));
    // A bank with decks still reads for a program that knows only `ciyu`.
    QCOMPARE(bank.words().size(), animals.size() + 1);
}

void TestDeckStore::failedFirstWrite_leavesNoTablesBehind()
{
    TempWordBank bank(animals);
    // The trigger aborts any insert into `ciyu` with the message 不收, and that message comes back
    // as the write's error.
    bank.exec(QStringLiteral("create trigger refuse before insert on ciyu begin select raise(abort,'不收'); end"));
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    // Its tables are made first, then its insert is refused: all of it goes.
    const DeckWrite added = store.addWordToDeck(QStringLiteral("小狗"), QStringLiteral("2"), 1);
    QVERIFY(!added.ok);
    QCOMPARE(added.error, QStringLiteral("不收"));
    // The deck tables made before the refused insert are rolled back with it, so only `ciyu` is
    // left.
    QCOMPARE(tablesAt(bank.path()), QStringList{"ciyu"});
    QCOMPARE(bank.words(), animals);
}

void TestDeckStore::decks_listInTheOrderMadeWithTheirWordCounts()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    const qint64 sport = store.createDeck(QStringLiteral("运动")).id;
    const qint64 empty = store.createDeck(QStringLiteral("空的")).id;
    // Word 99 is not in `ciyu`, and the write still succeeds.
    QVERIFY(store.addToDeck(zoo, {1, 2, 3, 4, 99}).ok); // 99: no such word
    // The repeated 5 is added once, so rowsChanged is 2, not 3.
    QCOMPARE(store.addToDeck(sport, {5, 6, 5}).rowsChanged, 2);
    // A word deleted by a program that knows only `ciyu` no longer counts.
    bank.exec(QStringLiteral("delete from ciyu where ID = 4"));
    // Decks list in the order they were made. 动物 counts 3 rather than 4 because word 4 was deleted
    // from `ciyu` directly and only memberships of existing words are counted.
    QCOMPARE(store.decks(), std::optional<QList<Deck>>({{zoo, QStringLiteral("动物"), 3},
                                                        {sport, QStringLiteral("运动"), 2},
                                                        {empty, QStringLiteral("空的"), 0}}));
    // decksOfWord returns each deck with a count of 0, since it does not fill the word count.
    QCOMPARE(store.decksOfWord(5), std::optional<QList<Deck>>({{sport, QStringLiteral("运动"), 0}}));
    QCOMPARE(store.deckNamed(QStringLiteral("运动")), std::optional<qint64>(sport));
}

void TestDeckStore::deckWords_listNewestFirstAndSearchWithinTheDeck()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    QVERIFY(store.addToDeck(zoo, {1, 3, 4}).ok);
    // Words are listed by ID from highest to lowest: IDs 4, 3 and 1 give 猫头鹰, 小猫, 大象.
    QCOMPARE(wordsListed(connection, deckstatements::deckWordsNewestFirst(zoo)),
             (QStringList{"猫头鹰", "小猫", "大象"}));
    // The search text matches anywhere in a word and keeps the newest-first order. The third
    // argument narrows the search by character count: "2" keeps 小猫 and "3" keeps 猫头鹰. An empty
    // search text with a count matches all words of that length in the deck.
    QCOMPARE(wordsListed(connection, deckstatements::searchDeck(zoo, QStringLiteral("猫"), {})),
             (QStringList{"猫头鹰", "小猫"}));
    QCOMPARE(wordsListed(connection, deckstatements::searchDeck(zoo, QStringLiteral("猫"), QStringLiteral("2"))),
             QStringList{"小猫"});
    QCOMPARE(wordsListed(connection, deckstatements::searchDeck(zoo, {}, QStringLiteral("3"))), QStringList{"猫头鹰"});
    // A `%` is matched literally, not as a LIKE wildcard, so it finds nothing.
    QCOMPARE(wordsListed(connection, deckstatements::searchDeck(zoo, QStringLiteral("%"), {})), QStringList{});
}

void TestDeckStore::wordIds_ofDecksAndDifficulty_data()
{
    QTest::addColumn<QList<qint64>>("decks");
    // A row's difficulty is passed as its int value, and -1 is turned into nullopt, meaning no
    // difficulty filter.
    QTest::addColumn<int>("difficulty"); // -1: any
    QTest::addColumn<QList<qint32>>("ids");
    // Decks 1 动物 {1,2,3,4}, 2 运动 {4,5,6}; 1,5 易, 2 中, 4 难.
    QTest::newRow("one deck, any difficulty") << QList<qint64>{1} << -1 << QList<qint32>{1, 2, 3, 4};
    QTest::newRow("two decks share a word once") << QList<qint64>{1, 2} << -1 << QList<qint32>{1, 2, 3, 4, 5, 6};
    // Deck order in the argument does not matter: decks {2, 1} give their shared word IDs in
    // ascending order.
    QTest::newRow("two decks, easy") << QList<qint64>{2, 1} << int(Difficulty::Easy) << QList<qint32>{1, 5};
    QTest::newRow("one deck, hard") << QList<qint64>{2} << int(Difficulty::Hard) << QList<qint32>{4};
    QTest::newRow("one deck, without difficulty") << QList<qint64>{2} << int(Difficulty::None) << QList<qint32>{6};
    QTest::newRow("whole bank, medium") << QList<qint64>{} << int(Difficulty::Medium) << QList<qint32>{2};
    // Word 7 (跑步) is in no deck and has no difficulty. Word 3 lost its Medium setting when set to
    // None, which is why it is here and why Medium alone gives only word 2.
    QTest::newRow("whole bank, without difficulty") << QList<qint64>{} << int(Difficulty::None)
                                                    << QList<qint32>{3, 6, 7};
    QTest::newRow("unknown deck") << QList<qint64>{42} << -1 << QList<qint32>{};
}

void TestDeckStore::wordIds_ofDecksAndDifficulty()
{
    QFETCH(QList<qint64>, decks);
    QFETCH(int, difficulty);
    QFETCH(QList<qint32>, ids);
    TempWordBank bank(animals + QStringList{"跑步"});
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    // The data rows use deck IDs 1 and 2, which these first two decks of a fresh bank are expected
    // to get.
    QCOMPARE(store.createDeck(QStringLiteral("动物")).id, 1);
    QCOMPARE(store.createDeck(QStringLiteral("运动")).id, 2);
    QVERIFY(store.addToDeck(1, {1, 2, 3, 4}).ok);
    QVERIFY(store.addToDeck(2, {4, 5, 6}).ok);
    QVERIFY(store.setDifficulty({1, 5}, Difficulty::Easy).ok);
    QVERIFY(store.setDifficulty({2, 3}, Difficulty::Medium).ok);
    // Setting None clears the Medium given to word 3 just before.
    QVERIFY(store.setDifficulty({3}, Difficulty::None).ok);
    QVERIFY(store.setDifficulty({4}, Difficulty::Hard).ok);
    const std::optional<Difficulty> filter =
        difficulty < 0 ? std::nullopt : std::optional<Difficulty>(Difficulty(difficulty));
    QCOMPARE(store.wordIds(decks, filter), std::optional<QList<qint32>>(ids));
}

void TestDeckStore::deleteWord_removesItsMembershipsAndDifficultyTogether()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    const qint64 cats = store.createDeck(QStringLiteral("猫")).id;
    QVERIFY(store.addToDeck(zoo, {1, 3}).ok);
    QVERIFY(store.addToDeck(cats, {3, 4}).ok);
    QVERIFY(store.setDifficulty({3}, Difficulty::Easy).ok);
    // Word 3 is in both decks and has a difficulty. Deleting it removes the `ciyu` row, both
    // memberships and its `nandu` row, while rowsChanged counts only the word row.
    const DeckWrite deleted = store.deleteWord(QStringLiteral("3"));
    QVERIFY(deleted.ok);
    QCOMPARE(deleted.rowsChanged, 1);
    QCOMPARE(bank.words(), (QStringList{"大象", "长颈鹿", "猫头鹰", "打篮球", "跳绳"}));
    // A second connection reads the tables back, so the check does not depend on the store's own
    // connection.
    WordBankConnection reader(nullptr);
    QVERIFY(reader.open(bank.path()));
    // The raw statement has empty bindings and aliases `ciyuID` as `词语` so that wordsListed can
    // read it.
    QCOMPARE(wordsListed(reader, {QStringLiteral("select ciyuID as 词语 from fenleiciyu order by ciyuID"), {}}),
             (QStringList{"1", "4"}));
    QCOMPARE(wordsListed(reader, {QStringLiteral("select ciyuID as 词语 from nandu"), {}}), QStringList{});
    // A word already gone is no change: nothing is written.
    QCOMPARE(store.deleteWord(QStringLiteral("3")).rowsChanged, 0);
}

void TestDeckStore::deleteWord_onAnOldBankSendsOnlyTheWordTablesDelete()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // On a bank without deck tables, deleting a word neither makes nor touches them.
    const DeckWrite deleted = DeckStore(connection).deleteWord(QStringLiteral("2"));
    QVERIFY(deleted.ok);
    QCOMPARE(deleted.rowsChanged, 1);
    QCOMPARE(tablesAt(bank.path()), QStringList{"ciyu"});
    QCOMPARE(bank.words().size(), animals.size() - 1);
}

// Another program starts to read just as the word leaves its decks: the
// commit cannot be written, and the word's delete goes back with the rest.
void TestDeckStore::deleteWord_refusedCommitKeepsTheWordInItsDecks()
{
    TempWordBank bank(animals);
    {
        WordBankConnection maker(nullptr);
        QVERIFY(maker.open(bank.path()));
        DeckStore store(maker);
        QCOMPARE(store.createDeck(QStringLiteral("动物")).id, 1);
        QVERIFY(store.addToDeck(1, {2, 3}).ok);
    }
    // This object is kept for the rest of the test, through the refused commit.
    const ShortBusyTimeout shortWait(100);
    DeckWrite deleted;
    {
        // This reader is tied to the text of the statement that removes a word from its decks, and
        // `taken()` confirms it came into play during the delete.
        const LockAtStatement reader(bank.path(), deckstatements::removeWordFromDecks({}).text,
                                     LockAtStatement::Reading);
        WordBankConnection connection(nullptr);
        QVERIFY(connection.open(bank.path()));
        deleted = DeckStore(connection).deleteWord(QStringLiteral("3"));
        QVERIFY(reader.taken());
    }
    QVERIFY(!deleted.ok);
    // faultReason turns the fault and error into the sentence shown to the user.
    QCOMPARE(faultReason(deleted.fault, deleted.error), QStringLiteral("词库正被另一个程序使用，请稍后再试"));
    QCOMPARE(bank.words(), animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // The word's memberships are still there, so the removal from decks was rolled back together
    // with the word's delete.
    QCOMPARE(DeckStore(connection).wordIds({1}), std::optional<QList<qint32>>({2, 3}));
}

void TestDeckStore::modifyWord_keepsItsDecksAndDifficulty()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    QVERIFY(store.addToDeck(zoo, {3}).ok);
    QVERIFY(store.setDifficulty({3}, Difficulty::Hard).ok);
    // The arguments are the new word, its character count and the ID of the word to change.
    // Memberships and difficulty are keyed by the ID, so they stay with word 3 under its new text.
    QVERIFY(connection.execute(statements::updateWord(QStringLiteral("小狗"), QStringLiteral("2"), QStringLiteral("3"))).ok);
    QCOMPARE(store.decksOfWord(3), std::optional<QList<Deck>>({{zoo, QStringLiteral("动物"), 0}}));
    QCOMPARE(store.difficultyOf(3), std::optional<Difficulty>(Difficulty::Hard));
    QCOMPARE(wordsListed(connection, deckstatements::deckWordsNewestFirst(zoo)), QStringList{"小狗"});
}

void TestDeckStore::deleteDeck_keepsItsWords()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    const qint64 sport = store.createDeck(QStringLiteral("运动")).id;
    QVERIFY(store.addToDeck(zoo, {1, 2, 3}).ok);
    QVERIFY(store.addToDeck(sport, {3, 5}).ok);
    const DeckWrite deleted = store.deleteDeck(zoo);
    QVERIFY(deleted.ok);
    // rowsChanged counts only the deck row, not the memberships removed with it.
    QCOMPARE(deleted.rowsChanged, 1);
    QCOMPARE(bank.words(), animals);
    QCOMPARE(store.decks(), std::optional<QList<Deck>>({{sport, QStringLiteral("运动"), 2}}));
    // Word 3 keeps its membership in the other deck.
    QCOMPARE(store.decksOfWord(3), std::optional<QList<Deck>>({{sport, QStringLiteral("运动"), 0}}));
    // Its name is free again, for a deck that starts empty.
    const DeckWrite again = store.createDeck(QStringLiteral("动物"));
    QVERIFY(again.ok);
    // A deck made again under the old name gets a new ID, and none of the deleted deck's words
    // come back with it.
    QVERIFY(again.id != zoo);
    QCOMPARE(store.wordIds({again.id}), std::optional<QList<qint32>>(QList<qint32>{}));
}

void TestDeckStore::addWordToDeck_isOneTransaction()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    const DeckWrite added = store.addWordToDeck(QStringLiteral("小狗"), QStringLiteral("2"), zoo);
    QVERIFY(added.ok);
    // The new word takes the next ID after the six words, 7.
    QCOMPARE(added.id, 7);
    QCOMPARE(store.wordIds({zoo}), std::optional<QList<qint32>>(QList<qint32>{7}));
    // The membership refused: the word does not stay behind without its deck.
    bank.exec(QStringLiteral("create trigger refuse before insert on fenleiciyu begin select raise(abort,'不收'); end"));
    const DeckWrite refused = store.addWordToDeck(QStringLiteral("小鸡"), QStringLiteral("2"), zoo);
    QVERIFY(!refused.ok);
    QCOMPARE(refused.error, QStringLiteral("不收"));
    QCOMPARE(bank.words(), animals + QStringList{"小狗"});
}

void TestDeckStore::names_problemsAreRefusedBeforeAnyWrite_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("text");
    const QString tooLong = QStringLiteral("分类名称最多20个字！");
    QTest::newRow("create: empty") << false << "" << int(DeckNameProblem::Empty) << "分类名称不能为空！";
    QTest::newRow("create: only spaces") << false << " \u3000 " << int(DeckNameProblem::Empty) << "分类名称不能为空！";
    QTest::newRow("create: 21 characters") << false << QString(21, u'字') << int(DeckNameProblem::TooLong) << tooLong;
    // A 21-character name is refused even when every character is a surrogate pair.
    QTest::newRow("create: 21 characters outside the BMP")
        << false << QString::fromUtf8("𠀀").repeated(21) << int(DeckNameProblem::TooLong) << tooLong;
    QTest::newRow("create: the separator of a word's decks")
        << false << "猫、狗" << int(DeckNameProblem::BadCharacter) << "分类名称不能含有“、”或换行！";
    QTest::newRow("create: a line break") << false << "猫\n狗" << int(DeckNameProblem::BadCharacter)
                                          << "分类名称不能含有“、”或换行！";
    QTest::newRow("create: taken") << false << "运动" << int(DeckNameProblem::Taken) << "已经有这个分类了！";
    // The name is trimmed before it is compared with existing decks, so " 运动 " clashes with 运动.
    QTest::newRow("create: taken once trimmed") << false << " 运动 " << int(DeckNameProblem::Taken)
                                                << "已经有这个分类了！";
    QTest::newRow("rename: empty") << true << "" << int(DeckNameProblem::Empty) << "分类名称不能为空！";
    QTest::newRow("rename: 21 characters") << true << QString(21, u'字') << int(DeckNameProblem::TooLong) << tooLong;
    QTest::newRow("rename: to another deck's name") << true << "运动" << int(DeckNameProblem::Taken)
                                                    << "已经有这个分类了！";
}

void TestDeckStore::names_problemsAreRefusedBeforeAnyWrite()
{
    QFETCH(bool, rename);
    QFETCH(QString, name);
    QFETCH(int, problem);
    QFETCH(QString, text);
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    QVERIFY(store.createDeck(QStringLiteral("运动")).ok);
    const QByteArray before = bank.bytes();
    const DeckWrite refused = rename ? store.renameDeck(zoo, name) : store.createDeck(name);
    QVERIFY(!refused.ok);
    QCOMPARE(int(refused.problem), problem);
    QCOMPARE(deckNameProblemText(refused.problem), text);
    // Unchanged bytes show that each refusal, whether for a create or a rename, happens before
    // anything is written.
    QCOMPARE(bank.bytes(), before);
}

void TestDeckStore::names_areTrimmedAndMayBeKeptOnRename()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const QString twenty(20, u'字');
    // The name is 20 characters once the spaces around it are trimmed, which is accepted, and the
    // trimmed form is what gets stored.
    const DeckWrite made = store.createDeck(QStringLiteral("  ") + twenty + QStringLiteral(" "));
    QVERIFY(made.ok);
    QCOMPARE(store.decks()->first().name, twenty);
    // Renaming a deck to its own name does not count as taken.
    QVERIFY(store.renameDeck(made.id, twenty).ok);
    const DeckWrite renamed = store.renameDeck(made.id, QStringLiteral("动物"));
    QVERIFY(renamed.ok);
    QCOMPARE(renamed.rowsChanged, 1);
    QCOMPARE(store.decks(), std::optional<QList<Deck>>({{made.id, QStringLiteral("动物"), 0}}));
}

void TestDeckStore::wordDecks_giveEveryWordsDecksAndDifficulty()
{
    TempWordBank bank(animals);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    const qint64 sport = store.createDeck(QStringLiteral("运动")).id;
    const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
    QVERIFY(store.addToDeck(zoo, {1, 3}).ok);
    QVERIFY(store.addToDeck(sport, {3, 5}).ok);
    QVERIFY(store.setDifficulty({5}, Difficulty::Medium).ok);
    WordDecks all;
    QVERIFY(store.wordDecks(&all));
    // Only words in at least one deck get an entry: words 1, 3 and 5.
    QCOMPARE(all.decks.size(), 3);
    QCOMPARE(all.decks.value(1), QStringList{"动物"});
    // A word's deck names follow the order in which the decks were made, so 运动 comes before 动物.
    QCOMPARE(all.decks.value(3), (QStringList{"运动", "动物"}));
    QCOMPARE(all.decks.value(5), QStringList{"运动"});
    // Only words that have a difficulty appear in `difficulties`.
    QCOMPARE(all.difficulties, (QHash<qint64, Difficulty>{{5, Difficulty::Medium}}));
}

void TestDeckStore::deckNameForFile_isTheFilesNameMadeUsable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The folder and the last suffix are dropped, so "三年级.二班.csv" keeps its inner dot.
    QTest::newRow("text file") << "/home/老师/动物.txt" << "动物";
    QTest::newRow("CSV file with a dot in its name") << "三年级.二班.csv" << "三年级.二班";
    QTest::newRow("spaces around") << "  水果 .txt" << "水果";
    // The 、 is replaced by a space, so the name can be used wherever a word's decks are joined
    // with that character.
    QTest::newRow("the separator of decks") << "猫、狗.txt" << "猫 狗";
    QTest::newRow("longer than a name") << QString(25, u'词') + ".txt" << QString(20, u'词');
    QTest::newRow("cut between characters outside the BMP")
        << QString::fromUtf8("𠀀").repeated(22) + ".txt" << QString::fromUtf8("𠀀").repeated(20);
    // When nothing is left of the file name, the fixed name 导入的词语 is used.
    QTest::newRow("nothing left") << ".txt" << "导入的词语";
}

void TestDeckStore::deckNameForFile_isTheFilesNameMadeUsable()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(deckNameForFile(path), name);
    // Every name made from a file must pass the same shape check that createDeck applies.
    QCOMPARE(deckNameShapeProblem(name), DeckNameProblem::None);
}

void TestDeckStore::refusedBank_listsAndSearchesButRefusesWritesInChinese_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("withDecks");
    QTest::addColumn<QString>("reason");
    const QString readOnly = QStringLiteral("词库文件或它所在的文件夹是只读的");
    const QString inUse = QStringLiteral("词库正被另一个程序使用，请稍后再试");
    QTest::newRow("read-only, old bank") << false << false << readOnly;
    QTest::newRow("read-only, with decks") << false << true << readOnly;
    QTest::newRow("in use, old bank") << true << false << inUse;
    QTest::newRow("in use, with decks") << true << true << inUse;
}

void TestDeckStore::refusedBank_listsAndSearchesButRefusesWritesInChinese()
{
    QFETCH(bool, locked);
    QFETCH(bool, withDecks);
    QFETCH(QString, reason);
    TempWordBank bank(animals);
    // This object stays alive for the whole test, covering every refused write below.
    const ShortBusyTimeout shortWait(100);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    QList<Deck> decks;
    if (withDecks) {
        const qint64 zoo = store.createDeck(QStringLiteral("动物")).id;
        QVERIFY(store.addToDeck(zoo, {1, 2, 3}).ok);
        decks = {{zoo, QStringLiteral("动物"), 3}};
    }
    // The tests run as root, who may write to any file: the connection is
    // made read-only instead, as SQLite opens a write-protected bank.
    if (!locked)
        QVERIFY(connection.execute({QStringLiteral("pragma query_only = 1"), {}}).ok);
    // The reservation is taken only after any decks were made, so the setup itself is not blocked.
    // The byte snapshot is taken after it.
    std::unique_ptr<WritingElsewhere> otherProgram(locked ? new WritingElsewhere(bank.path()) : nullptr);
    const QByteArray before = bank.bytes();

    // Reads still work: deck listing, word IDs, the newest-first list and the searches.
    QCOMPARE(store.decks(), std::optional<QList<Deck>>(decks));
    QCOMPARE(store.wordIds({})->size(), animals.size());
    QCOMPARE(wordsListed(connection, statements::newestFirst()).size(), animals.size());
    QCOMPARE(wordsListed(connection, statements::search(QStringLiteral("猫"), {})), (QStringList{"小猫", "猫头鹰"}));
    if (withDecks)
        QCOMPARE(wordsListed(connection, deckstatements::searchDeck(decks[0].id, QStringLiteral("长"), {})),
                 QStringList{"长颈鹿"});

    // Each of the eight writes must be refused. This includes an old bank, where deck 1 does not
    // exist and the write would first need to make the deck tables.
    const QList<DeckWrite> writes{
        store.createDeck(QStringLiteral("运动")),
        store.renameDeck(1, QStringLiteral("运动")),
        store.deleteDeck(1),
        store.addToDeck(1, {4}),
        store.removeFromDeck(1, {1}),
        store.setDifficulty({1}, Difficulty::Easy),
        store.addWordToDeck(QStringLiteral("小狗"), QStringLiteral("2"), 1),
        store.deleteWord(QStringLiteral("1")),
    };
    for (const DeckWrite &refused : writes) {
        QVERIFY(!refused.ok);
        QCOMPARE(faultReason(refused.fault, refused.error), reason);
    }
    // The other program's reservation is released before the bytes are compared and the decks are
    // listed again.
    otherProgram.reset();
    QCOMPARE(bank.bytes(), before);
    QCOMPARE(store.decks(), std::optional<QList<Deck>>(decks));
}

QTEST_GUILESS_MAIN(TestDeckStore)
#include "tst_deckstore.moc"

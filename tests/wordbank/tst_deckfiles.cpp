/*
 * Tests that word files carry decks and difficulty into a word bank and back out. They cover CSV
 * deck and difficulty columns in any position, the deck chosen for files that name none (by file
 * name, an existing deck, none, or asked for), the rollback of a refused placement, export with
 * and without decks, and a round trip between two banks. Each helper opens its own
 * WordBankConnection on the temporary bank's path, so what one helper writes another reads back
 * through the file. importInto drives a WordImport to its end, and bankWords joins the bank's rows
 * to the decks and difficulties DeckStore reports for each row ID.
 */
#include "platform/shell.h"
#include "tests/support/bankdecks.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/writefile.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordexport.h"
#include "wordbank/wordimport.h"
#include "wordbank/wordlistmodel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A word of the bank with everything a word file carries of it.
struct BankWord
{
    QString word;
    QString count;
    QStringList decks; // in the order the decks were made
    // Difficulty::None is the default, so a word built with only three fields stands for a word
    // without a difficulty.
    Difficulty difficulty = Difficulty::None;
    // All four fields are compared, deck order included, so a QCOMPARE of BankWord lists fails
    // when a word's decks come back in another order.
    bool operator==(const BankWord &other) const = default;
};

// QCOMPARE finds this overload by argument-dependent lookup to print a BankWord on mismatch; QTest
// frees the returned string with delete[], which is why it is made with qstrdup.
char *toString(const BankWord &word)
{
    // Printed as word/count/decks/difficulty, with the decks joined by 、 as a word file writes
    // them.
    return qstrdup(qPrintable(QStringLiteral("%1/%2/%3/%4")
                                  .arg(word.word, word.count, word.decks.join(u'、'), difficultyText(word.difficulty))));
}

// Every word of the bank in ID order, with its decks and difficulty.
QList<BankWord> bankWords(const TempWordBank &bank)
{
    WordBankConnection connection(nullptr);
    // qFatal ends the whole run, since no comparison means anything without the bank.
    if (!connection.open(bank.path()))
        qFatal("cannot open the bank: %s", qPrintable(connection.lastError()));
    WordDecks decks;
    if (!DeckStore(connection).wordDecks(&decks))
        qFatal("cannot read the decks: %s", qPrintable(connection.lastError()));
    QList<BankWord> words;
    // Each row's ID looks up its decks and difficulty; a row missing from the maps gets the map's
    // default value, so a word in no deck gets an empty list.
    for (const TempWordBank::Row &row : bank.rows())
        words.append({row.word, row.count, decks.decks.value(row.id), decks.difficulties.value(row.id)});
    return words;
}

// Result of one import: how it ended, the notice shown to the player, and how many words were put
// into decks.
struct Imported
{
    WordImport::Outcome outcome = WordImport::Outcome::Running;
    QString told;
    qint64 placed = 0;
};

// Imports `paths` into `bank` with `deck`, to its end in the smallest pieces.
Imported importInto(const TempWordBank &bank, const QStringList &paths, ImportDeck deck = {})
{
    WordBankConnection connection(nullptr);
    if (!connection.open(bank.path()))
        qFatal("cannot open the bank: %s", qPrintable(connection.lastError()));
    // The zero deadline has already expired when advance starts, so each call does the least it
    // can and the loop passes through every point where an import resumes; it stops once advance
    // returns false.
    WordImport import(connection, paths, deck);
    while (import.advance(QDeadlineTimer(0))) {
    }
    return {import.outcome(), import.notice().text, import.placed()};
}

// Makes decks and puts words into them; `decks` maps a deck's name to the
// IDs of its words, made in this order.
void makeDecks(const TempWordBank &bank, const QList<QPair<QString, QList<qint64>>> &decks,
               const QList<QPair<qint64, Difficulty>> &difficulties = {})
{
    WordBankConnection connection(nullptr);
    // A failed QVERIFY returns from this helper only; the test goes on, but is already marked
    // failed.
    QVERIFY(connection.open(bank.path()));
    DeckStore store(connection);
    for (const auto &[name, words] : decks) {
        // Decks get IDs in the order they are made here, starting at 1, which later tests rely on
        // when they name a deck by its ID.
        const DeckWrite made = store.createDeck(name);
        QVERIFY(made.ok);
        QVERIFY(store.addToDeck(made.id, words).ok);
    }
    for (const auto &[word, difficulty] : difficulties)
        QVERIFY(store.setDifficulty({word}, difficulty).ok);
}

// Exports the whole bank as the manager lists it, with its decks where it
// has them.
QString exportBank(const TempWordBank &bank, const QString &path)
{
    WordBankConnection connection(nullptr);
    if (!connection.open(bank.path()))
        qFatal("cannot open the bank: %s", qPrintable(connection.lastError()));
    // The model is filled from the newest-first query and asked for every row, so the export lists
    // all words from the highest ID down, as the expected files show (3, 2, 1).
    WordListModel rows(nullptr);
    rows.showRows(connection.snapshot(connection.query(statements::newestFirst())), int(bank.rows().size()));
    DeckStore store(connection);
    WordDecks decks;
    // hasDeckTables answers with an optional; value_or(false) counts an unknown answer as no
    // tables. Decks are passed only when they were also read, otherwise null, which gives the
    // three-column layout.
    const bool withDecks = store.hasDeckTables().value_or(false) && store.wordDecks(&decks);
    return exportWords(path, rows, withDecks ? &decks : nullptr).text;
}

// UTF-8 bytes with no byte order mark in front.
QByteArray utf8File(const QString &text)
{
    return text.toUtf8();
}

} // namespace

class TestDeckFiles : public QObject
{
    Q_OBJECT
private slots:
    void csv_decksAndDifficultyColumnsInAnyOrder_data();
    void csv_decksAndDifficultyColumnsInAnyOrder();
    void csv_wordAlreadyInTheBankJoinsItsDecksAndKeepsItsDifficulty();
    void target_fileNameMakesOrFindsTheDeck();
    void target_existingDeckTakesTheWords();
    void target_noneOnAnOldBankMakesNoTables();
    void target_appliesOnlyToFilesNamingNoDecks();
    void ask_waitsOnceTheFilesAreReadAndCanBeCancelled();
    void placementRefused_leavesTheBankAsItWas();
    void export_csvOfABankWithDecksCarriesThem();
    void export_ofABankWithoutDecksIsAsBefore();
    void roundTrip_givesBackTheSameWordsCountsDecksAndDifficulty();
};

void TestDeckFiles::csv_decksAndDifficultyColumnsInAnyOrder_data()
{
    QTest::addColumn<QString>("text");
    // Across the rows the deck and difficulty columns move around the word, and empty cells leave
    // 钟表 with no deck and no difficulty.
    QTest::newRow("after the known columns") << "编号,词语,字数,分类,难度\n1,大象,2,动物,易\n2,跳绳,2,运动、游戏,中\n3,钟表,2,,\n";
    QTest::newRow("before the word") << "难度,分类,词语\n易,动物,大象\n中,运动、游戏,跳绳\n,,钟表\n";
    // The blanks around 、 are dropped: "运动 、 游戏" still gives the decks 运动 and 游戏.
    QTest::newRow("among other columns") << "备注,分类,字数,词语,难度\n大,动物,2,大象,易\n,运动 、 游戏,2,跳绳,中\n,,2,钟表,\n";
    // Quotes are taken off and the second 运动 is dropped, so 跳绳 stays in two decks.
    QTest::newRow("quoted, with a deck twice") << "词语,分类,难度\n\"大象\",\"动物\",易\n跳绳,\"运动、游戏、运动\",\"中\"\n钟表,\"\",\n";
}

void TestDeckFiles::csv_decksAndDifficultyColumnsInAnyOrder()
{
    QFETCH(QString, text);
    TempWordBank bank;
    QTemporaryDir folder;
    const Imported imported = importInto(bank, {writeFile(folder, QStringLiteral("班级.csv"), utf8File(text))});
    QCOMPARE(imported.outcome, WordImport::Outcome::Imported);
    // Two words are placed, not three decks' worth: 跳绳 counts once though it joins two decks, and
    // 钟表 is not placed.
    QCOMPARE(imported.told, QStringLiteral("已导入3个词语，跳过0个重复的词语，2个词语归入分类"));
    QCOMPARE(bankWords(bank), (QList<BankWord>{{"大象", "2", {"动物"}, Difficulty::Easy},
                                               {"跳绳", "2", {"运动", "游戏"}, Difficulty::Medium},
                                               {"钟表", "2", {}, Difficulty::None}}));
}

// 大象 is already in 动物 with Hard: the file adds 大型动物 and keeps Hard over the file's 易. 小猫 had no
// difficulty and takes Easy.
void TestDeckFiles::csv_wordAlreadyInTheBankJoinsItsDecksAndKeepsItsDifficulty()
{
    TempWordBank bank({"大象", "小猫"});
    makeDecks(bank, {{QStringLiteral("动物"), {1}}}, {{1, Difficulty::Hard}});
    QTemporaryDir folder;
    const QString file = writeFile(folder, QStringLiteral("a.csv"),
                                   utf8File(QStringLiteral("词语,分类,难度\n大象,动物、大型动物,易\n小猫,动物,易\n")));
    const Imported imported = importInto(bank, {file});
    QCOMPARE(imported.told, QStringLiteral("已导入0个词语，跳过2个重复的词语，2个词语归入分类"));
    QCOMPARE(bankWords(bank), (QList<BankWord>{{"大象", "2", {"动物", "大型动物"}, Difficulty::Hard},
                                               {"小猫", "2", {"动物"}, Difficulty::Easy}}));
    // Again: nothing new to place.
    QCOMPARE(importInto(bank, {file}).told, QStringLiteral("已导入0个词语，跳过2个重复的词语"));
}

// 动物.txt makes a deck named after the file, while 水果.csv has no deck column and so finds the
// existing 水果. Three are placed because the skipped 大象 still joins 动物.
void TestDeckFiles::target_fileNameMakesOrFindsTheDeck()
{
    TempWordBank bank({"大象"});
    makeDecks(bank, {{QStringLiteral("水果"), {}}});
    QTemporaryDir folder;
    const QString animals = writeFile(folder, QStringLiteral("动物.txt"), utf8File(QStringLiteral("大象\n小猫\n")));
    const QString fruit = writeFile(folder, QStringLiteral("水果.csv"), utf8File(QStringLiteral("词语\n苹果\n")));
    const Imported imported = importInto(bank, {animals, fruit}, {ImportDeck::Target::FileName, 0});
    QCOMPARE(imported.told, QStringLiteral("已导入2个词语，跳过1个重复的词语，3个词语归入分类"));
    QCOMPARE(bankWords(bank), (QList<BankWord>{{"大象", "2", {"动物"}, Difficulty::None},
                                               {"小猫", "2", {"动物"}, Difficulty::None},
                                               {"苹果", "2", {"水果"}, Difficulty::None}}));
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // 水果 keeps ID 1 and 动物 is made as ID 2, each counted with its words.
    QCOMPARE(DeckStore(connection).decks(),
             std::optional<QList<Deck>>({{1, QStringLiteral("水果"), 1}, {2, QStringLiteral("动物"), 2}}));
}

void TestDeckFiles::target_existingDeckTakesTheWords()
{
    TempWordBank bank({"大象"});
    makeDecks(bank, {{QStringLiteral("动物"), {1}}, {QStringLiteral("三年级"), {}}});
    QTemporaryDir folder;
    const QString file = writeFile(folder, QStringLiteral("名单.txt"), utf8File(QStringLiteral("大象\n小猫\n")));
    // Deck 2 is 三年级, the second deck makeDecks made; 大象 keeps 动物 and joins it.
    const Imported imported = importInto(bank, {file}, {ImportDeck::Target::Existing, 2});
    QCOMPARE(imported.outcome, WordImport::Outcome::Imported);
    QCOMPARE(bankWords(bank), (QList<BankWord>{{"大象", "2", {"动物", "三年级"}, Difficulty::None},
                                               {"小猫", "2", {"三年级"}, Difficulty::None}}));
}

void TestDeckFiles::target_noneOnAnOldBankMakesNoTables()
{
    TempWordBank bank({"大象"});
    QTemporaryDir folder;
    const QString file = writeFile(folder, QStringLiteral("动物.txt"), utf8File(QStringLiteral("小猫\n")));
    const Imported imported = importInto(bank, {file}, {ImportDeck::Target::None, 0});
    QCOMPARE(imported.told, QStringLiteral("已导入1个词语，跳过0个重复的词语"));
    // With no deck chosen, a bank holding only the word table gets no deck tables.
    QCOMPARE(tablesAt(bank.path()), QStringList{"ciyu"});
    // A deck for them makes the tables, inside the import.
    const QString more = writeFile(folder, QStringLiteral("更多.txt"), utf8File(QStringLiteral("小狗\n")));
    QCOMPARE(importInto(bank, {more}, {ImportDeck::Target::FileName, 0}).placed, 1);
    QCOMPARE(tablesAt(bank.path()), (QStringList{"ciyu", "fenlei", "fenleiciyu", "nandu"}));
}

// 自带.csv has a deck column, so the file-name deck is not used for any of its rows, not even 钟表
// with an empty cell. Only 名单.txt goes to a deck named by its file name without the extension.
void TestDeckFiles::target_appliesOnlyToFilesNamingNoDecks()
{
    TempWordBank bank;
    QTemporaryDir folder;
    const QString own = writeFile(folder, QStringLiteral("自带.csv"),
                                  utf8File(QStringLiteral("词语,分类\n大象,动物\n钟表,\n")));
    const QString plain = writeFile(folder, QStringLiteral("名单.txt"), utf8File(QStringLiteral("小猫\n")));
    importInto(bank, {own, plain}, {ImportDeck::Target::FileName, 0});
    QCOMPARE(bankWords(bank), (QList<BankWord>{{"大象", "2", {"动物"}, Difficulty::None},
                                               {"钟表", "2", {}, Difficulty::None},
                                               {"小猫", "2", {"名单"}, Difficulty::None}}));
}

void TestDeckFiles::ask_waitsOnceTheFilesAreReadAndCanBeCancelled()
{
    TempWordBank bank({"大象"});
    const QByteArray before = bank.bytes();
    QTemporaryDir folder;
    const QString own = writeFile(folder, QStringLiteral("自带.csv"), utf8File(QStringLiteral("词语,分类\n熊猫,动物\n")));
    const QString plain = writeFile(folder, QStringLiteral("名单.txt"), utf8File(QStringLiteral("小猫\n")));
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    {
        // Every file names its own decks: nothing to ask.
        WordImport import(connection, {own}, {ImportDeck::Target::Ask, 0});
        while (import.advance(QDeadlineTimer(0))) {
        }
        QVERIFY(!import.awaitsDeck());
        QCOMPARE(import.outcome(), WordImport::Outcome::Imported);
    }
    const QByteArray afterOwn = bank.bytes();
    {
        WordImport import(connection, {own, plain}, {ImportDeck::Target::Ask, 0});
        while (import.advance(QDeadlineTimer(0))) {
        }
        // A file without decks stops the import to ask before anything is written: the bank bytes
        // stay those after the first import, and advance returns false while it waits.
        QVERIFY(import.awaitsDeck());
        QCOMPARE(import.outcome(), WordImport::Outcome::Running);
        QCOMPARE(import.filesWithoutDecks(), QStringList{plain});
        QVERIFY(!import.advance(QDeadlineTimer(0)));
        QCOMPARE(bank.bytes(), afterOwn);
        import.cancel();
        QCOMPARE(import.outcome(), WordImport::Outcome::Cancelled);
    }
    QCOMPARE(bank.bytes(), afterOwn);
    {
        WordImport import(connection, {plain}, {ImportDeck::Target::Ask, 0});
        while (import.advance(QDeadlineTimer(0))) {
        }
        QVERIFY(import.awaitsDeck());
        import.chooseDeck({ImportDeck::Target::FileName, 0});
        while (import.advance(QDeadlineTimer(0))) {
        }
        QCOMPARE(import.outcome(), WordImport::Outcome::Imported);
    }
    QCOMPARE(bankWords(bank), (QList<BankWord>{{"大象", "2", {}, Difficulty::None},
                                               {"熊猫", "2", {"动物"}, Difficulty::None},
                                               {"小猫", "2", {"名单"}, Difficulty::None}}));
    QVERIFY(before != bank.bytes());
}

void TestDeckFiles::placementRefused_leavesTheBankAsItWas()
{
    TempWordBank bank({"大象"});
    makeDecks(bank, {{QStringLiteral("动物"), {1}}});
    // The import makes 宠物 as deck 2 after 动物, so the trigger refuses putting 小狗 in it after 小猫 was
    // placed in 动物.
    bank.exec(QStringLiteral("create trigger refuse before insert on fenleiciyu when new.fenleiID = 2 "
                             "begin select raise(abort,'不收'); end"));
    const QByteArray before = bank.bytes();
    QTemporaryDir folder;
    const QString file = writeFile(folder, QStringLiteral("a.csv"),
                                   utf8File(QStringLiteral("词语,分类\n小猫,动物\n小狗,宠物\n")));
    const Imported imported = importInto(bank, {file});
    QCOMPARE(imported.outcome, WordImport::Outcome::Failed);
    QCOMPARE(imported.told, QStringLiteral("导入失败：不收"));
    // The whole import is undone: neither word, nor the new deck, nor any placement stays.
    QCOMPARE(bank.bytes(), before);
}

void TestDeckFiles::export_csvOfABankWithDecksCarriesThem()
{
    TempWordBank bank({"大象", "跳绳", "钟表"});
    // The comma in the deck name "游戏,玩" makes the export quote the cell holding 跳绳's decks.
    makeDecks(bank, {{QStringLiteral("动物"), {1}}, {QStringLiteral("运动"), {2}}, {QStringLiteral("游戏,玩"), {2}}},
              {{1, Difficulty::Easy}, {2, Difficulty::Hard}});
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("词库.csv"));
    QCOMPARE(exportBank(bank, csv), QStringLiteral("已导出3个词语"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The CSV starts with a UTF-8 byte order mark and ends lines with CRLF; 钟表 has empty deck and
    // difficulty cells.
    QCOMPARE(file.readAll(),
             QByteArray("\xEF\xBB\xBF")
                 + QStringLiteral("编号,词语,字数,分类,难度\r\n3,钟表,2,,\r\n2,跳绳,2,\"运动、游戏,玩\",难\r\n"
                                  "1,大象,2,动物,易\r\n")
                       .toUtf8());
    // A text file stays a word and its count a line.
    const QString text = folder.filePath(QStringLiteral("词库.txt"));
    exportBank(bank, text);
    QFile textFile(text);
    QVERIFY(textFile.open(QIODevice::ReadOnly));
    // The text export leaves out decks and difficulty even when the bank has them.
    QCOMPARE(QString::fromUtf8(textFile.readAll()), QStringLiteral("钟表\t2\n跳绳\t2\n大象\t2\n"));
}

void TestDeckFiles::export_ofABankWithoutDecksIsAsBefore()
{
    TempWordBank bank({"大象"});
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("词库.csv"));
    exportBank(bank, csv);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Without deck tables the header keeps only 编号, 词语 and 字数.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("编号,词语,字数\r\n1,大象,2\r\n").toUtf8());
}

void TestDeckFiles::roundTrip_givesBackTheSameWordsCountsDecksAndDifficulty()
{
    // A word with quotes and one with a comma test the CSV quoting in both directions.
    TempWordBank teacher({"大象", "跳绳", "钟表", "小猫", "成语\"接龙\"", "猫,狗"});
    // A stored count other than the word's length goes there and back too.
    teacher.exec(QStringLiteral("update ciyu set 字数 = '3' where ID = 3"));
    makeDecks(teacher, {{QStringLiteral("动物"), {1, 4, 6}}, {QStringLiteral("运动"), {2}},
                        {QStringLiteral("三年级 二班"), {2, 4, 5}}, {QStringLiteral("空的"), {}}},
              {{1, Difficulty::Easy}, {2, Difficulty::Medium}, {5, Difficulty::Hard}});
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("词库.csv"));
    QCOMPARE(exportBank(teacher, csv), QStringLiteral("已导出6个词语"));

    TempWordBank receiver;
    const Imported imported = importInto(receiver, {csv}, {ImportDeck::Target::FileName, 0});
    QCOMPARE(imported.outcome, WordImport::Outcome::Imported);
    // Words, counts, deck order and difficulty must match row by row in ID order.
    QCOMPARE(bankWords(receiver), bankWords(teacher));
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(receiver.path()));
    QList<Deck> received = *DeckStore(connection).decks();
    // Sorted by name so the check does not depend on the order in which the receiver made its
    // decks.
    std::sort(received.begin(), received.end(), [](const Deck &a, const Deck &b) { return a.name < b.name; });
    QStringList counts;
    for (const Deck &deck : received)
        counts.append(QStringLiteral("%1 %2").arg(deck.name).arg(deck.wordCount));
    // An empty deck holds no word to carry it.
    QCOMPARE(counts, (QStringList{"三年级 二班 3", "动物 3", "运动 1"}));
}

QTEST_GUILESS_MAIN(TestDeckFiles)
#include "tst_deckfiles.moc"

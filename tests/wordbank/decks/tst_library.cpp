/*
 * Tests the word library reader. readDeck turns one deck file's bytes into a deck named after the
 * file, with each word and its difficulty, and reports each malformed line as a Chinese problem
 * text while leaving that line out. read takes a folder and reads its `.txt` files as decks,
 * sorted by name. The resulting Library lists each word once across decks and maps each word to
 * the decks that hold it. A word given a different difficulty in a later deck is reported and
 * dropped from that deck. Problems are prefixed with the file name, and with the line number when
 * one line is at fault.
 */
#include "tests/support/writefile.h"
#include "wordbank/decks/library.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// This lets the expected word lists be written as UTF-8 literals with their difficulty.
LibraryWord word(const char *text, Difficulty difficulty)
{
    return {QString::fromUtf8(text), difficulty};
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT
private slots:
    void deckFile_givesItsWordsWithTheirDifficulty();
    void malformedLine_isToldByFileAndLineAndLeftOut_data();
    void malformedLine_isToldByFileAndLineAndLeftOut();
    void unusableDeckFile_givesNoDeck_data();
    void unusableDeckFile_givesNoDeck();
    void folder_givesItsDecksByNameAndEachWordOnce();
    void wordWithAnotherDifficultyInAnotherDeck_isTold();
    void folderWithoutDecks_isAProblem_data();
    void folderWithoutDecks_isAProblem();
};

// A byte-order mark, CR LF line ends and a last line without a line break
// are what editors write; none of it is part of a word.
void TestLibrary::deckFile_givesItsWordsWithTheirDifficulty()
{
    QStringList problems;
    // 易, 中 and 难 read as Easy, Medium and Hard. The deck name is the file name without `.txt`.
    const LibraryDeck deck = library::readDeck(QStringLiteral("动物.txt"),
                                               "\xEF\xBB\xBF大象\t易\r\n孔雀开屏\t中\r\n鸭嘴兽\t难", &problems);
    QCOMPARE(problems, QStringList());
    QCOMPARE(deck.name, QStringLiteral("动物"));
    QCOMPARE(deck.words, (QList<LibraryWord>{word("大象", Difficulty::Easy), word("孔雀开屏", Difficulty::Medium),
                                              word("鸭嘴兽", Difficulty::Hard)}));
}

void TestLibrary::malformedLine_isToldByFileAndLineAndLeftOut_data()
{
    // Each row's line is placed second, between two good lines, so every problem text names 第2行.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no tab") << QByteArray("小猫") << "动物.txt 第2行：缺少难度（词语和难度之间要有一个制表符）";
    QTest::newRow("two tabs") << QByteArray("小猫\t易\t中") << "动物.txt 第2行：多于一个制表符";
    QTest::newRow("no word") << QByteArray("\t易") << "动物.txt 第2行：缺少词语";
    QTest::newRow("blank before the word") << QByteArray(" 小猫\t易") << "动物.txt 第2行：词语前后有空白";
    QTest::newRow("full-width blank after the word")
        << QByteArray("小猫\xE3\x80\x80\t易") << "动物.txt 第2行：词语前后有空白";
    QTest::newRow("control character") << QByteArray("小\x01猫\t易") << "动物.txt 第2行：词语含有控制字符";
    // A word may have 1 to 8 characters; nine gives a problem that quotes the word and its length.
    QTest::newRow("nine characters") << QByteArray("一二三四五六七八九\t难")
                                     << "动物.txt 第2行：词语“一二三四五六七八九”有9个字，应为1到8个字";
    QTest::newRow("no difficulty") << QByteArray("小猫\t") << "动物.txt 第2行：难度“”不是易、中或难";
    QTest::newRow("unknown difficulty") << QByteArray("小猫\t很难") << "动物.txt 第2行：难度“很难”不是易、中或难";
    QTest::newRow("blank line") << QByteArray("") << "动物.txt 第2行：空行";
    // A line of only blanks and a tab is reported as a blank line, not as a missing word.
    QTest::newRow("white space only") << QByteArray(" \t ") << "动物.txt 第2行：空行";
    // The repeated 大象 is the line that is dropped, and the first one is kept.
    QTest::newRow("word twice") << QByteArray("大象\t易") << "动物.txt 第2行：“大象”在这个分类里出现了两次";
}

// The lines around a malformed one are still read.
void TestLibrary::malformedLine_isToldByFileAndLineAndLeftOut()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    QStringList problems;
    const LibraryDeck deck =
        library::readDeck(QStringLiteral("动物.txt"), "大象\t易\n" + line + "\n长颈鹿\t中\n", &problems);
    QCOMPARE(problems, QStringList{problem});
    QCOMPARE(deck.words, (QList<LibraryWord>{word("大象", Difficulty::Easy), word("长颈鹿", Difficulty::Medium)}));
}

void TestLibrary::unusableDeckFile_givesNoDeck_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("problem");
    // These bytes are not valid UTF-8, so the whole file is refused with one problem and no line
    // numbers.
    QTest::newRow("not UTF-8") << "动物.txt" << QByteArray("\xB4\xF3\xCF\xF3\t\xD2\xD7\n") << "动物.txt：不是UTF-8文本";
    QTest::newRow("empty") << "动物.txt" << QByteArray() << "动物.txt：没有词语";
    QTest::newRow("byte-order mark only") << "动物.txt" << QByteArray("\xEF\xBB\xBF") << "动物.txt：没有词语";
    // A file named only `.txt` gives an empty deck name. The problem quotes the whole file name.
    QTest::newRow("no name") << ".txt" << QByteArray("大象\t易\n") << ".txt：分类名应为1到20个字，前后不能有空白";
    QTest::newRow("name of 21 characters")
        << "一二三四五六七八九十一二三四五六七八九十一.txt" << QByteArray("大象\t易\n")
        << "一二三四五六七八九十一二三四五六七八九十一.txt：分类名应为1到20个字，前后不能有空白";
    QTest::newRow("blank around the name") << " 动物.txt" << QByteArray("大象\t易\n")
                                           << " 动物.txt：分类名应为1到20个字，前后不能有空白";
}

void TestLibrary::unusableDeckFile_givesNoDeck()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);
    QStringList problems;
    const LibraryDeck deck = library::readDeck(fileName, contents, &problems);
    QCOMPARE(problems, QStringList{problem});
    // In every row the deck comes back with no words, not just with the bad part left out.
    QVERIFY(deck.words.isEmpty());
}

// A word in two decks is one word of the library: listed once, in the place
// of its first deck, and known in both.
void TestLibrary::folder_givesItsDecksByNameAndEachWordOnce()
{
    QTemporaryDir folder;
    writeFile(folder, QStringLiteral("b乐器.txt"), "鼓\t易\n对牛弹琴\t难\n");
    writeFile(folder, QStringLiteral("a成语.txt"), "对牛弹琴\t难\n守株待兔\t中\n");
    writeFile(folder, QStringLiteral("说明.md"), "这不是分类\n");
    // `说明.md` is not read as a deck. Decks are sorted by name, so a成语 comes first even though it
    // was written second.
    const Library library = library::read(folder.path());
    QVERIFY2(library.ok(), qPrintable(library.problems.join(u'\n')));
    QCOMPARE(library.decks.size(), 2);
    QCOMPARE(library.decks[0].name, QStringLiteral("a成语"));
    QCOMPARE(library.decks[1].name, QStringLiteral("b乐器"));
    // words() follows deck order and keeps each word's first place, so 对牛弹琴 is listed once, from
    // a成语, before 鼓.
    QCOMPARE(library.words(), (QList<LibraryWord>{word("对牛弹琴", Difficulty::Hard), word("守株待兔", Difficulty::Medium),
                                                   word("鼓", Difficulty::Easy)}));
    const QHash<QString, QStringList> decks = library.decksOfWords();
    // decksOfWords lists deck names in deck order. A word in no deck has no entry.
    QCOMPARE(decks.value(QStringLiteral("对牛弹琴")), (QStringList{QStringLiteral("a成语"), QStringLiteral("b乐器")}));
    QCOMPARE(decks.value(QStringLiteral("鼓")), QStringList{QStringLiteral("b乐器")});
    QVERIFY(!decks.contains(QStringLiteral("大象")));
}

void TestLibrary::wordWithAnotherDifficultyInAnotherDeck_isTold()
{
    QTemporaryDir folder;
    writeFile(folder, QStringLiteral("a成语.txt"), "对牛弹琴\t难\n");
    writeFile(folder, QStringLiteral("b乐器.txt"), "鼓\t易\n对牛弹琴\t中\n");
    const Library library = library::read(folder.path());
    // The later file's line is the one reported and dropped, and the first deck's difficulty
    // stands.
    QCOMPARE(library.problems, QStringList{QStringLiteral("b乐器.txt 第2行：“对牛弹琴”的难度是中，在a成语.txt里却是难")});
    QCOMPARE(library.decks[1].words, QList<LibraryWord>{word("鼓", Difficulty::Easy)});
}

void TestLibrary::folderWithoutDecks_isAProblem_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing folder") << false;
    QTest::newRow("folder without deck files") << true;
}

void TestLibrary::folderWithoutDecks_isAProblem()
{
    QFETCH(bool, exists);
    QTemporaryDir folder;
    writeFile(folder, QStringLiteral("说明.md"), "没有分类\n");
    // One row points at a missing subfolder. The other uses a folder that holds only a non-deck
    // file.
    const QString path = exists ? folder.path() : folder.filePath(QStringLiteral("没有"));
    const Library library = library::read(path);
    // Each case gives exactly one problem, made of the path followed by a text that differs for a
    // missing folder and for a folder with no deck files.
    QCOMPARE(library.problems,
             QStringList{path + (exists ? QStringLiteral("：没有分类文件") : QStringLiteral("：文件夹不存在"))});
    QVERIFY(library.decks.isEmpty());
}

QTEST_GUILESS_MAIN(TestLibrary)
#include "tst_library.moc"

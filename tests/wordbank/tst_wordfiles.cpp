/*
 * Tests that word files turn into bank rows on import and that bank rows turn back into files on
 * export. Each test builds a temporary bank with TempWordBank and writes its input into a
 * QTemporaryDir. WordImport is driven one smallest step at a time through runToEnd or the test's
 * own loop. The test then checks the outcome, the counts, the Notice text, icon and caption, and
 * the bank's rows or raw bytes. Export tests fill a WordListModel from the newest-first query and
 * pass it to exportWords. Round-trip tests export a bank and import the file into a fresh one.
 */
#include "platform/shell.h"
#include "tests/support/banklock.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/unusablebanks.h"
#include "tests/support/writefile.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordexport.h"
#include "wordbank/wordfilelines.h"
#include "wordbank/wordimport.h"
#include "wordbank/wordlistmodel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using Words = QList<QStringList>; // word and count of each row

// The bytes of `text` in UTF-16 with a byte-order mark, written unit by unit.
QByteArray utf16(const QString &text, bool bigEndian)
{
    // Each QChar is one UTF-16 code unit, so a character outside the BMP such as 🐘 comes out as
    // its two surrogates, four bytes in all, as real UTF-16 stores it.
    QByteArray bytes;
    // The mark U+FEFF goes first so the reader can tell the byte order. Big-endian writes it FE FF
    // and little-endian writes it FF FE.
    for (const QChar c : QChar(0xFEFF) + text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // Each unit is split into its high and low byte, and bigEndian only picks which of the two
        // goes first.
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// The bytes of a literal holding NULs, all of them.
template<qsizetype N>
QByteArray withNuls(const char (&bytes)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps every byte including embedded NULs. A
    // plain QByteArray(const char *) would stop at the first NUL.
    return QByteArray(bytes, N - 1);
}

// GBK bytes of the words the tests use, as the code page has them.
const QByteArray gbkXiaomao = "\xd0\xa1\xc3\xa8";         // 小猫
const QByteArray gbkChangjinglu = "\xb3\xa4\xbe\xb1\xc2\xb9"; // 长颈鹿
const QByteArray gbkHanzi = "\xba\xba\xd7\xd6";           // 汉字
const QByteArray gbkCiyu = "\xb4\xca\xd3\xef";            // 词语
const QByteArray gbkZishu = "\xd7\xd6\xca\xfd";           // 字数

// Runs an import to its end in the smallest pieces.
void runToEnd(WordImport &import)
{
    // An expired deadline of zero lets each advance do only its least unit of work. The loop ends
    // once advance returns false, so every step boundary of the import is exercised.
    while (import.advance(QDeadlineTimer(0))) {
    }
}

// What an import told and counted.
struct Imported {
    // Running is only the starting value; importInto overwrites every field from the finished
    // import.
    WordImport::Outcome outcome = WordImport::Outcome::Running;
    Notice notice;
    qint64 imported = 0;
    qint64 skipped = 0;
    qint64 unrecognised = 0;
};

// Imports `paths` into `bank` on a connection of the program's own.
Imported importInto(const TempWordBank &bank, const QStringList &paths)
{
    // A fresh connection per call keeps the test's own view of the bank apart from the import's.
    // qFatal stops the whole test run when the bank cannot be opened.
    WordBankConnection connection(nullptr);
    if (!connection.open(bank.path()))
        qFatal("cannot open the bank: %s", qPrintable(connection.lastError()));
    WordImport import(connection, paths);
    runToEnd(import);
    // The fields are read only after runToEnd, so they hold the final outcome and totals, not a
    // midway state.
    return {import.outcome(), import.notice(), import.imported(), import.skipped(), import.unrecognised()};
}

// Flattens the bank's rows into word and count pairs in the bank's row order, so a QCOMPARE
// against a Words list checks both the values and their order.
Words wordsOf(const TempWordBank &bank)
{
    Words words;
    for (const TempWordBank::Row &row : bank.rows())
        words.append({row.word, row.count});
    return words;
}

// Exports the whole bank, newest word first as the manager lists it, to
// `path`; returns what the export told.
QString exportBank(const TempWordBank &bank, const QString &path)
{
    WordBankConnection connection(nullptr);
    if (!connection.open(bank.path()))
        qFatal("cannot open the bank: %s", qPrintable(connection.lastError()));
    // The model is given the bank's full row count so every row is listed, and exportWords writes
    // exactly the listed rows.
    WordListModel rows(nullptr);
    rows.showRows(connection.snapshot(connection.query(statements::newestFirst())), int(bank.rows().size()));
    return exportWords(path, rows).text;
}

// How the bank refuses an import, in the table of refused imports.
enum Refusal { Aborted, Dropped, Locked, ReadOnly, DiskFull, Removed };

} // namespace

// Each private slot is a QtTest case. A slot ending in _data fills the rows that its namesake
// fetches with QFETCH, one run per row.
class TestWordFiles : public QObject
{
    Q_OBJECT
private slots:
    void import_givesTheWordsOfEachFile_data();
    void import_givesTheWordsOfEachFile();
    void reader_givesEachRowTheCellsOfItsKnownColumns();
    void import_refusesBadFilesAndLeavesTheBank_data();
    void import_refusesBadFilesAndLeavesTheBank();
    void import_oneBadFileStopsTheWholeImport();
    void import_ofSeveralFilesSkipsRepeatsAcrossThem();
    void import_cancelledMidwayLeavesNothing();
    void import_refusedByTheBankLeavesNothing_data();
    void import_refusedByTheBankLeavesNothing();
    void import_waitsOnceForABankAnotherProgramHolds();
    void import_longAndStillWaitsForAReaderAtItsCommit();
    void import_keepsNoncharactersAndByteOrderMarksExactly_data();
    void import_keepsNoncharactersAndByteOrderMarksExactly();
    void import_wantsProgressOnlyOverTwoThousandLines_data();
    void import_wantsProgressOnlyOverTwoThousandLines();

    void export_writesTheListedRows_data();
    void export_writesTheListedRows();
    void export_toAnUnwritablePlaceSaysSoAndKeepsWhatIsThere();

    void roundTrip_givesBackTheSameWordsAndCounts_data();
    void roundTrip_givesBackTheSameWordsAndCounts();
    void roundTrip_keepsNoncharactersAndByteOrderMarks_data();
    void roundTrip_keepsNoncharactersAndByteOrderMarks();
};

void TestWordFiles::import_givesTheWordsOfEachFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Words>("added"); // after 大象, which the bank holds
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("unrecognised");

    // Every row lists the words added after the bank's 大象 in the order they should land. A missing
    // count becomes the word's character count, so 长颈鹿 gets 3.
    QTest::newRow("UTF-8") << "a.txt" << QByteArray("小猫\n长颈鹿\n")
                           << Words{{"小猫", "2"}, {"长颈鹿", "3"}} << 0 << 0;
    QTest::newRow("UTF-8 without a last line break") << "a.txt" << QByteArray("小猫\n长颈鹿")
                                                     << Words{{"小猫", "2"}, {"长颈鹿", "3"}} << 0 << 0;
    // The UTF-8 byte-order mark is dropped and is not part of 小猫. 熊猫 keeps its tab-separated count
    // 5.
    QTest::newRow("UTF-8 with byte-order mark") << "a.txt" << QByteArray("\xEF\xBB\xBF小猫\n熊猫\t5\n")
                                                << Words{{"小猫", "2"}, {"熊猫", "5"}} << 0 << 0;
    QTest::newRow("UTF-16 little-endian") << "a.txt" << utf16(QStringLiteral("小猫\r\n🐘象\t7\r\n"), false)
                                          << Words{{"小猫", "2"}, {"🐘象", "7"}} << 0 << 0;
    // The CSV header 词语,字数 names the columns and is not imported as a word. 长颈鹿's empty count
    // falls back to 3.
    QTest::newRow("UTF-16 big-endian") << "a.csv" << utf16(QStringLiteral("词语,字数\n小猫,2\n长颈鹿,\n"), true)
                                       << Words{{"小猫", "2"}, {"长颈鹿", "3"}} << 0 << 0;
    QTest::newRow("GBK text") << "a.txt"
                              << gbkXiaomao + "\r\n" + gbkChangjinglu + "\t5\r\n" + gbkHanzi + ",2\r\n"
                              << Words{{"小猫", "2"}, {"长颈鹿", "5"}, {"汉字", "2"}} << 0 << 0;
    QTest::newRow("GBK CSV with header") << "a.csv" << gbkCiyu + "," + gbkZishu + "\n" + gbkHanzi + ",9\n"
                                         << Words{{"汉字", "9"}} << 0 << 0;
    // Rows come out sorted by 编号, so 1 a,b, then 2 画蛇添足, then 3 说"你好". Doubled quotes become one
    // quote, and spaces around a quoted cell are dropped. The count 四 is not a number, so it
    // becomes 4, the length of 画蛇添足.
    QTest::newRow("CSV with quotes and a header with 编号")
        << "a.csv"
        << QByteArray("编号,词语,字数\r\n3,\"说\"\"你好\"\"\",3\r\n1,\"a,b\",\r\n2, \"画蛇添足\" ,四\r\n")
        << Words{{"a,b", "3"}, {"画蛇添足", "4"}, {"说\"你好\"", "3"}} << 0 << 0;
    QTest::newRow("CSV with the columns the other way round")
        << "a.csv" << QByteArray("字数,词语\n8,小猫\n,长颈鹿\n") << Words{{"小猫", "8"}, {"长颈鹿", "3"}} << 0 << 0;
    // The upper-case extension still reads as CSV. With no header the first two cells are word and
    // count, and the third cell 备注 is ignored.
    QTest::newRow("CSV without header") << "a.CSV" << QByteArray("小猫,2\n\"长颈鹿\",7,备注\n")
                                        << Words{{"小猫", "2"}, {"长颈鹿", "7"}} << 0 << 0;
    QTest::newRow("CRLF lines") << "a.txt" << QByteArray("小猫\r\n熊猫\t2\r\n\r\n")
                                << Words{{"小猫", "2"}, {"熊猫", "2"}} << 0 << 0;
    // Three lines are skipped: 大象, already in the bank; 小猫\t9, whose count differs but whose word
    // repeats; and " 小猫 ", which trims to 小猫. 小猫猫 is a different word.
    QTest::newRow("duplicates in the file and in the bank")
        << "a.txt" << QByteArray("大象\n小猫\n小猫\t9\n 小猫 \n小猫猫\n") << Words{{"小猫", "2"}, {"小猫猫", "3"}} << 3
        << 0;
    QTest::newRow("blank lines and white space around words")
        << "a.txt" << QByteArray("\n  \n\u3000小猫\u3000\n\t\n  长颈鹿 \r\n\n")
        << Words{{"小猫", "2"}, {"长颈鹿", "3"}} << 0 << 0;
    QTest::newRow("blank rows of a spreadsheet") << "a.csv" << QByteArray("小猫,2\n,,\n , \n长颈鹿,3\n")
                                                 << Words{{"小猫", "2"}, {"长颈鹿", "3"}} << 0 << 0;
    // A count that is not a whole ASCII number in range becomes the word's length. So abc, -1, an
    // empty count and 12345678901 give 2, 2, 3 and 3. Full-width ４ reads as 4, 1.5 is kept as
    // written, and 2. comes out as 2.
    QTest::newRow("bad counts")
        << "a.txt" << QByteArray("小猫\tabc\n熊猫\t-1\n长颈鹿\t\n画蛇添足\t４\n鹦鹉\t1.5\n大熊猫\t12345678901\n狮子\t2.\n")
        << Words{{"小猫", "2"}, {"熊猫", "2"}, {"长颈鹿", "3"}, {"画蛇添足", "4"}, {"鹦鹉", "1.5"}, {"大熊猫", "3"},
                 {"狮子", "2"}}
        << 0 << 0;
    // In a text line, a comma splits off a count only when what follows is a number or empty. 狮子,3
    // gets 3, 大象, is a repeat of the bank's word and is skipped. Hello, world and 老虎,两 stay whole,
    // counted 12 and 4.
    QTest::newRow("commas in text lines") << "a.txt" << QByteArray("Hello, world\n大象,\n狮子,3\n老虎,两\n")
                                          << Words{{"Hello, world", "12"}, {"狮子", "3"}, {"老虎,两", "4"}} << 1 << 0;
    // A text file has no header: every line is a word, the first one too.
    QTest::newRow("text file whose first line is 词语")
        << "a.txt" << QByteArray("词语\n小猫\n") << Words{{"词语", "2"}, {"小猫", "2"}} << 0 << 0;
    // With no header in a text file, the whole line is one word and commas are kept. 2,狮子 does not
    // split because 狮子 is not a count.
    QTest::newRow("text file whose first line names columns")
        << "a.txt" << QByteArray("编号,词语,字数\n2,狮子,2\n")
        << Words{{"编号,词语,字数", "8"}, {"2,狮子", "2"}} << 0 << 0;
    // The tab splits the first line into word 词语 and a count 字数, which is no number and so becomes
    // 2.
    QTest::newRow("tab-separated text whose first line names columns")
        << "a.txt" << QByteArray("词语\t字数\n狮子\t2\n") << Words{{"词语", "2"}, {"狮子", "2"}} << 0 << 0;
    // CSV as spreadsheets save it.
    QTest::newRow("CSV header with a column the program does not know")
        << "a.csv" << QByteArray("词语,字数,备注\n小猫,2,可爱\n长颈鹿,,很高\n") << Words{{"小猫", "2"}, {"长颈鹿", "3"}}
        << 0 << 0;
    // An unknown column around 词语 still lets the header be found. 备注's 7 is not taken for a count,
    // so 长颈鹿 gets 3.
    QTest::newRow("CSV header naming 词语 among unknown columns")
        << "a.csv" << QByteArray("序号,词语,备注\n1,小猫,可爱\n2,长颈鹿,7\n") << Words{{"小猫", "2"}, {"长颈鹿", "3"}}
        << 0 << 0;
    // Line breaks, commas and doubled quotes inside a quoted 备注 cell stay in that cell and do not
    // split the row.
    QTest::newRow("CSV quoted cells holding line breaks, commas and quotes")
        << "a.csv"
        << QByteArray("词语,字数,备注\r\n小猫,2,\"第一行\r\n第二行\"\r\n长颈鹿,5,\"说\"\"高\"\",\n很高\"\r\n熊猫,2,\r\n")
        << Words{{"小猫", "2"}, {"长颈鹿", "5"}, {"熊猫", "2"}} << 0 << 0;
    // A line break inside the word cell makes that row unrecognised, so 大熊猫 is not imported and 小猫
    // still is.
    QTest::newRow("CSV quoted word holding a line break")
        << "a.csv" << QByteArray("\"大\n熊猫\",3\n小猫,2\n") << Words{{"小猫", "2"}} << 0 << 1;
    // The open quote makes only the line 长颈鹿,3 unrecognised. Reading picks up again at the next
    // line, so 熊猫 and 狮子 are imported.
    QTest::newRow("CSV quote left open costs its line only")
        << "a.csv" << QByteArray("小猫,2\n\"长颈鹿,3\n熊猫,2\n狮子,2\n")
        << Words{{"小猫", "2"}, {"熊猫", "2"}, {"狮子", "2"}} << 0 << 1;
    // Files joined together.
    QTest::newRow("CSV exports joined together")
        << "a.csv"
        << QByteArray("\xEF\xBB\xBF编号,词语,字数\r\n5,狮子,2\r\n3,老虎,2\r\n"
                      "\xEF\xBB\xBF编号,词语,字数\r\n2,小猫,2\r\n1,熊猫,2\r\n")
        << Words{{"老虎", "2"}, {"狮子", "2"}, {"熊猫", "2"}, {"小猫", "2"}} << 0 << 0;
    // The second header reorders the columns, so 7,高,长颈鹿 reads as count 7 for 长颈鹿.
    QTest::newRow("CSV joined to one with other columns")
        << "a.csv" << QByteArray("词语,字数\n小猫,2\n字数,备注,词语\n7,高,长颈鹿\n")
        << Words{{"小猫", "2"}, {"长颈鹿", "7"}} << 0 << 0;
    QTest::newRow("CSV byte-order marks before quoted fields")
        << "a.csv"
        << QByteArray("\"词语\",\"字数\"\n小猫,2\n\xEF\xBB\xBF\"词语\",\"字数\"\n\xEF\xBB\xBF\"熊猫\",\xEF\xBB\xBF\"5\"\n")
        << Words{{"小猫", "2"}, {"熊猫", "5"}} << 0 << 0;
    // After a header, a lone 词语 is read as a word with count 2, not as a new header. 词语, then
    // repeats it and is counted as skipped.
    QTest::newRow("CSV row of the word 词语 alone after the header")
        << "a.csv" << QByteArray("词语,字数\n小猫,2\n词语\n词语,\n") << Words{{"小猫", "2"}, {"词语", "2"}} << 1 << 0;
    // Cut short inside the last character.
    QTest::newRow("UTF-8 cut inside its last character")
        << "a.txt" << QByteArray("小猫\n大象").chopped(1) << Words{{"小猫", "2"}} << 0 << 1;
    QTest::newRow("GBK cut inside its last character")
        << "a.txt" << gbkXiaomao + "\n" + gbkHanzi + gbkXiaomao.left(1) << Words{{"小猫", "2"}} << 0 << 1;
    QTest::newRow("UTF-16 cut inside its last character")
        << "a.txt" << utf16(QStringLiteral("小猫\n大象"), false).chopped(1) << Words{{"小猫", "2"}} << 0 << 1;
    // The length 23 is given explicitly because the literal holds NUL bytes, which would otherwise
    // end it.
    QTest::newRow("UTF-32 cut inside its last character")
        << "a.txt" << QByteArray("\xFF\xFE\0\0\x0F\x5C\0\0\x2B\x73\0\0\x0A\0\0\0\x27\x59\0\0\x61\x8C\0", 23)
        << Words{{"小猫", "2"}} << 0 << 1;
    // An empty 编号 in one row means the rows are not sorted and keep the file's order.
    QTest::newRow("编号 not all numbers keeps the file's order")
        << "a.csv" << QByteArray("编号,词语,字数\n2,狮子,2\n,老虎,2\n") << Words{{"狮子", "2"}, {"老虎", "2"}} << 0 << 0;
    // Six lines fail: ",3" has no word, one quote is never closed, one has text after its closing
    // quote, one holds a control byte, 101 x's are too long, and the last line is also refused.
    // The 100 y's fit and get count 100.
    QTest::newRow("unrecognised lines")
        << "a.csv"
        << QByteArray("小猫,2\n,3\n\"没有结束,2\n\"引号\"后面,2\n坏\x01词,2\n") + QByteArray(101, 'x')
               + QByteArray("\n") + QByteArray(100, 'y') + QByteArray("\n\xEE\x80\x80私用\n")
        << Words{{"小猫", "2"}, {QString(100, u'y'), "100"}} << 0 << 6;
    QTest::newRow("undecodable bytes in a UTF-8 file with byte-order mark")
        << "a.txt" << QByteArray("\xEF\xBB\xBF小猫\n\xFF\xFE坏\n长颈鹿\n") << Words{{"小猫", "2"}, {"长颈鹿", "3"}} << 0
        << 1;
    QTest::newRow("undecodable bytes in a GBK file")
        << "a.txt" << gbkXiaomao + "\n\xba\n" + gbkHanzi + "\n" << Words{{"小猫", "2"}, {"汉字", "2"}} << 0 << 1;
    // A header with no rows imports nothing, yet the outcome is Imported, unlike an empty file,
    // which is refused.
    QTest::newRow("only a header") << "a.csv" << QByteArray("词语,字数\n") << Words{} << 0 << 0;
    // The words are stored exactly as written, and their counts are their lengths: 22, 4 and 3.
    QTest::newRow("words that are SQL") << "a.txt" << QByteArray("'; drop table ciyu; --\n100%\na_b\n")
                                        << Words{{"'; drop table ciyu; --", "22"}, {"100%", "4"}, {"a_b", "3"}} << 0
                                        << 0;
}

void TestWordFiles::import_givesTheWordsOfEachFile()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(Words, added);
    QFETCH(int, skipped);
    QFETCH(int, unrecognised);
    // The bank starts with 大象 alone, which wordsOf reports with count 2. That is the first pair of
    // the expected list.
    TempWordBank bank({QStringLiteral("大象")});
    QTemporaryDir folder;
    const QString file = writeFile(folder, fileName, bytes);

    const Imported import = importInto(bank, {file});
    QCOMPARE(import.outcome, WordImport::Outcome::Imported);
    QCOMPARE(import.imported, added.size());
    QCOMPARE(import.skipped, skipped);
    QCOMPARE(import.unrecognised, unrecognised);
    QCOMPARE(wordsOf(bank), Words({{"大象", "2"}}) + added);

    // The summary always names the imported and skipped totals. The unrecognised clause is added
    // only when that count is above zero, matching the Notice the import gives.
    QString summary = QStringLiteral("已导入%1个词语，跳过%2个重复的词语").arg(added.size()).arg(skipped);
    if (unrecognised > 0)
        summary += QStringLiteral("，%1行无法识别").arg(unrecognised);
    QCOMPARE(import.notice, Notice({summary, Shell::InformationIcon, QStringLiteral("提示")}));
}

// Each row carries its cell of every column the program knows besides the
// word and the count, wherever the header puts it, so that a column the
// program learns to read comes with its cells; the columns it does not know
// are left out.
void TestWordFiles::reader_givesEachRowTheCellsOfItsKnownColumns()
{
    // The first row's quoted 备注 spans a line break. Its row and the 小猫 row share the first header,
    // and 熊猫 follows a second header of only 词语 and 备注.
    const QString text = QStringLiteral("备注,字数,编号,词语\n\"高\n很高\",3,17,长颈鹿\n,两,9,小猫\n"
                                        "词语,备注\n熊猫,黑白\n");
    // read returns the position where it stopped, so the loop feeds the whole text piece by piece
    // until the returned position reaches the end.
    WordLineReader reader(WordFileKind::Csv);
    for (qsizetype at = 0; at < text.size();)
        at = reader.read(text, at);
    const QList<WordEntry> entries = reader.takeEntries();
    QCOMPARE(entries.size(), 3);
    // Under the first header in the order of 编号.
    // 词语 and 字数 are the word and the count.
    QCOMPARE(entries[0].cells, QStringList({"9", "", "", "", ""}));
    // 小猫 has 编号 9 and comes before 长颈鹿's 17. Its count 两 is no number, so it becomes 2.
    QCOMPARE(entries[0].word, QStringLiteral("小猫"));
    QCOMPARE(entries[0].count, QStringLiteral("2"));
    QCOMPARE(entries[1].cells, QStringList({"17", "", "", "", ""}));
    QCOMPARE(entries[1].cell(WordFileColumn::Id), QStringLiteral("17"));
    QCOMPARE(entries[1].count, QStringLiteral("3"));
    // Under a header of no other known column: no cells.
    QCOMPARE(entries[2].cells, QStringList());
    QCOMPARE(entries[2].cell(WordFileColumn::Id), QString());
    QCOMPARE(entries[2].word, QStringLiteral("熊猫"));
    QCOMPARE(reader.unrecognisedLines(), 0);
    // Each known column's name maps back to the same column. 备注 is not a known column and yields
    // no value.
    for (const WordFileColumn column : {WordFileColumn::Id, WordFileColumn::Word, WordFileColumn::Count})
        QCOMPARE(wordFileColumnNamed(wordFileColumnName(column)), column);
    QCOMPARE(wordFileColumnNamed(u"备注"), std::nullopt);
}

void TestWordFiles::import_refusesBadFilesAndLeavesTheBank_data()
{
    // Makes the file in the folder and returns the path to import.
    using Make = std::function<QString(const QTemporaryDir &)>;
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("message");
    // The file is written only when the row runs, inside that run's temporary folder, so each row
    // gets its own clean folder.
    auto file = [](const char *name, const QByteArray &bytes) {
        return Make([=](const QTemporaryDir &folder) { return writeFile(folder, QString::fromUtf8(name), bytes); });
    };
    QTest::newRow("empty file") << file("空.txt", {}) << "无法导入：文件“空.txt”是空的";
    // Spaces, line breaks, a tab and an ideographic space make no word, so the file counts as
    // empty, the same as zero bytes.
    QTest::newRow("only white space") << file("a.txt", "  \r\n\xE3\x80\x80\n\t\n") << "无法导入：文件“a.txt”是空的";
    QTest::newRow("byte-order mark alone") << file("a.csv", "\xEF\xBB\xBF") << "无法导入：文件“a.csv”是空的";
    QTest::newRow("PNG picture") << file("words.txt", withNuls("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10"))
                                 << "无法导入：文件“words.txt”不是文本文件";
    QTest::newRow("zip archive")
        << file("words.csv", withNuls("PK\x03\x04\x14\0\0\0\x08\0\xb4\x5a") + "words.txt" + QByteArray(40, '\x9c'))
        << "无法导入：文件“words.csv”不是文本文件";
    // The noise is built from (i*37+11)%256. For i = 0 that gives 11, for i = 1 it gives 48, and
    // any 0 becomes 1. The bytes therefore have no NUL and still do not decode as text.
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise += char((i * 37 + 11) % 256 == '\0' ? 1 : (i * 37 + 11) % 256);
    QTest::newRow("binary without NUL bytes") << file("noise.txt", noise) << "无法导入：文件“noise.txt”不是文本文件";
    // The UTF-16 decodes, but it holds a NUL character, and that alone marks the file as not text.
    QTest::newRow("UTF-16 holding NULs") << file("a.txt", utf16(QStringLiteral("小猫\n") + QChar(0) + u'x', false))
                                         << "无法导入：文件“a.txt”不是文本文件";
    QTest::newRow("folder") << Make([](const QTemporaryDir &folder) {
        QDir(folder.path()).mkdir(QStringLiteral("词语.txt"));
        return folder.filePath(QStringLiteral("词语.txt"));
    }) << "无法导入：“词语.txt”是文件夹，不是文件";
    QTest::newRow("missing file") << Make([](const QTemporaryDir &folder) {
        return folder.filePath(QStringLiteral("没有.txt"));
    }) << "无法导入：文件“没有.txt”不存在";
    QTest::newRow("over 50 MB") << Make([](const QTemporaryDir &folder) {
        const QString path = writeFile(folder, QStringLiteral("big.txt"), "小猫\n");
        QFile big(path);
        // Resizing to one byte past 50 MiB, 52428801 bytes, puts the file just over the limit. The
        // extra bytes are zero fill after 小猫.
        if (!big.resize(50 * 1024 * 1024 + 1))
            qFatal("cannot make a large file");
        return path;
    }) << "无法导入：文件“big.txt”超过50 MB";
    QTest::newRow("unreadable file") << Make([](const QTemporaryDir &folder) {
        const QString path = writeFile(folder, QStringLiteral("锁.txt"), "小猫\n");
        // Clearing every permission bit leaves the owner without read access, unless the user can
        // bypass file permissions.
        QFile::setPermissions(path, QFileDevice::Permissions());
        return path;
    }) << "无法导入：文件“锁.txt”无法读取";
    // Opens, but every read fails: the process's memory at address 0.
    QTest::newRow("read error") << Make([](const QTemporaryDir &) { return QStringLiteral("/proc/self/mem"); })
                                << "无法导入：文件“mem”无法读取";
}

void TestWordFiles::import_refusesBadFilesAndLeavesTheBank()
{
    using Make = std::function<QString(const QTemporaryDir &)>;
    QFETCH(Make, make);
    QFETCH(QString, message);
    TempWordBank bank({QStringLiteral("大象"), QStringLiteral("小猫")});
    QTemporaryDir folder;
    const QString path = make(folder);
    // If the file still opens after its permissions are cleared, for example for root, the refusal
    // cannot happen, so the row is skipped instead of failing.
    if (QTest::currentDataTag() == QByteArray("unreadable file") && QFile(path).open(QIODevice::ReadOnly))
        QSKIP("this user reads files whatever their permissions say");
    // The raw file bytes are captured before the import, so any write at all, even one rolled back
    // into a different layout, would show up.
    const QByteArray before = bank.bytes();

    const Imported import = importInto(bank, {path});
    QCOMPARE(import.outcome, WordImport::Outcome::Refused);
    QCOMPARE(import.notice, Notice({message, Shell::StopIcon, QStringLiteral("提示")}));
    QCOMPARE(bank.bytes(), before);
}

void TestWordFiles::import_oneBadFileStopsTheWholeImport()
{
    TempWordBank bank({QStringLiteral("大象")});
    QTemporaryDir folder;
    const QString good = writeFile(folder, QStringLiteral("good.txt"), "小猫\n长颈鹿\n");
    // The second file is empty. A refusal on any one file must leave out the good file's words
    // too.
    const QString bad = writeFile(folder, QStringLiteral("bad.txt"), {});
    const QByteArray before = bank.bytes();
    const Imported import = importInto(bank, {good, bad});
    QCOMPARE(import.outcome, WordImport::Outcome::Refused);
    QCOMPARE(import.notice.text, QStringLiteral("无法导入：文件“bad.txt”是空的"));
    QCOMPARE(bank.bytes(), before);
}

void TestWordFiles::import_ofSeveralFilesSkipsRepeatsAcrossThem()
{
    TempWordBank bank({QStringLiteral("大象")});
    QTemporaryDir folder;
    const QString first = writeFile(folder, QStringLiteral("1.txt"), "小猫\n长颈鹿\n");
    const QString second = writeFile(folder, QStringLiteral("2.csv"), "词语,字数\n长颈鹿,3\n大象,2\n狮子,2\n,\n\"x\n");
    // 小猫 and 长颈鹿 come from the first file. In the second, 长颈鹿 and 大象 repeat, giving 2 skipped, and
    // 狮子 makes 3 imported. The blank row "," is ignored, and the open quote "x is the one
    // unrecognised line.
    QCOMPARE(importInto(bank, {first, second}).notice.text, QStringLiteral("已导入3个词语，跳过2个重复的词语，1行无法识别"));
    QCOMPARE(bank.words(), QStringList({"大象", "小猫", "长颈鹿", "狮子"}));
}

void TestWordFiles::import_cancelledMidwayLeavesNothing()
{
    TempWordBank bank({QStringLiteral("大象")});
    QTemporaryDir folder;
    QByteArray lines;
    // 3000 lines keep the import running long enough to be cancelled after 1000 words have been
    // inserted.
    for (int i = 1; i <= 3000; ++i)
        lines += "词" + QByteArray::number(i) + "\n";
    const QString path = writeFile(folder, QStringLiteral("many.txt"), lines);
    const QByteArray before = bank.bytes();
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    {
        WordImport import(connection, {path});
        // advance must keep returning true until the cancel point; if the import finished early,
        // QVERIFY would fail.
        while (import.imported() < 1000)
            QVERIFY(import.advance(QDeadlineTimer(0)));
        import.cancel();
        QCOMPARE(import.outcome(), WordImport::Outcome::Cancelled);
        QCOMPARE(import.notice().text, QString());
        // Once cancelled, the import does no further work, and cancelling is not a refusal, so its
        // notice is empty.
        QVERIFY(!import.advance(QDeadlineTimer(0)));
    }
    QCOMPARE(bank.bytes(), before);
    // The connection is left without a transaction: a change is kept at once.
    QVERIFY(connection.execute(statements::insertWord(QStringLiteral("河马"), QStringLiteral("2"))).ok);
    QCOMPARE(bank.words(), QStringList({"大象", "河马"}));

    // An import dropped unfinished is rolled back too.
    const QByteArray withHippo = bank.bytes();
    {
        // Leaving this scope destroys the import after only about ten words, without cancel, and
        // the bank must still match withHippo.
        WordImport import(connection, {path});
        while (import.imported() < 10)
            QVERIFY(import.advance(QDeadlineTimer(0)));
    }
    QCOMPARE(bank.bytes(), withHippo);
}

void TestWordFiles::import_refusedByTheBankLeavesNothing_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("message");
    QTest::newRow("a word aborted midway") << int(Aborted) << "导入失败：只读";
    QTest::newRow("a word dropped silently") << int(Dropped) << "导入失败：词库没有收下词语“词7”";
    QTest::newRow("bank locked by another program") << int(Locked) << "导入失败：词库正被另一个程序使用，请稍后再试";
    QTest::newRow("read-only bank") << int(ReadOnly) << "导入失败：词库文件或它所在的文件夹是只读的";
    QTest::newRow("disk full") << int(DiskFull) << "导入失败：磁盘已满";
    QTest::newRow("bank file removed") << int(Removed) << "导入失败：数据库不存在";
}

// The failure is told with the reason the manager's commands give, and
// nothing of the import is left: the bank stands as it stood (and a removed
// one is not made again).
void TestWordFiles::import_refusedByTheBankLeavesNothing()
{
    QFETCH(int, refusal);
    QFETCH(QString, message);
    TempWordBank bank({QStringLiteral("大象")});
    if (refusal == Aborted)
        bank.exec("create trigger nope before insert on ciyu when new.词语='词150' begin select raise(abort,'只读'); end");
    if (refusal == Dropped)
        bank.exec("create trigger nope before insert on ciyu when new.词语='词7' begin select raise(ignore); end");
    QTemporaryDir folder;
    QByteArray lines;
    // 500 words reach past both trigger words, 词7 and 词150.
    for (int i = 1; i <= 500; ++i)
        lines += "词" + QByteArray::number(i) + "\n";
    const QString path = writeFile(folder, QStringLiteral("words.txt"), lines);
    const ShortBusyTimeout shortWait(200);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // The tests run as root, who may write to any file: the connection is
    // made read-only instead. A bank that may not grow by a page is full.
    if (refusal == ReadOnly)
        QVERIFY(connection.execute({QStringLiteral("pragma query_only = 1"), {}}).ok);
    if (refusal == DiskFull)
        QVERIFY(connection.execute({QStringLiteral("pragma max_page_count = 1"), {}}).ok);
    if (refusal == Removed)
        bank.remove();
    const QByteArray before = standing(bank);
    // The lock is taken only for the Locked row and is held only while the import runs. It is
    // released before the bank is compared.
    std::unique_ptr<BankLock> lock(refusal == Locked ? new BankLock(bank.path()) : nullptr);
    WordImport import(connection, {path});
    runToEnd(import);
    lock.reset();
    QCOMPARE(import.outcome(), WordImport::Outcome::Failed);
    QCOMPARE(import.notice().text, message);
    QCOMPARE(import.notice().flags, int(Shell::StopIcon));
    QCOMPARE(import.notice().caption, QStringLiteral("提示"));
    // The bank's state is compared through standing, since a removed bank has no file bytes to
    // compare.
    QCOMPARE(standing(bank), before);
}

// Another program holds the bank as the import begins, lets it go, and
// begins to read it just as the import commits. The import waits the busy
// time-out once in all, as a command of the manager does, not once at its
// start and again at its commit.
void TestWordFiles::import_waitsOnceForABankAnotherProgramHolds()
{
    TempWordBank bank({QStringLiteral("大象")});
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("words.txt"), "小猫\n长颈鹿\n");
    const QByteArray before = bank.bytes();
    // Here 2000 ms is the time-out. The other program holds the bank for 60% of it, 1200 ms, and
    // the import must then see the reader at its commit.
    constexpr int wait = 2000;
    const ShortBusyTimeout shortWait(wait);
    const LockAtStatement readerAtCommit(bank.path(), statements::commitChanges().text, LockAtStatement::Reading);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));

    WordImport import(connection, {path});
    qint64 milliseconds = 0;
    {
        // The holder lives only for this scope, so it is gone before the later checks.
        const BankLockFromAThread otherProgram(bank.path(), wait * 6 / 10);
        QElapsedTimer spent;
        spent.start();
        runToEnd(import);
        milliseconds = spent.elapsed();
    }

    QVERIFY(readerAtCommit.taken());
    // A second wait would take it past 1.6 times the time-out; a long
    // time-out leaves room for a busy machine.
    QVERIFY2(milliseconds >= wait * 9 / 10 && milliseconds < wait * 135 / 100, qPrintable(QString::number(milliseconds)));
    QCOMPARE(import.outcome(), WordImport::Outcome::Failed);
    QCOMPARE(import.notice().text, QStringLiteral("导入失败：词库正被另一个程序使用，请稍后再试"));
    QCOMPARE(bank.bytes(), before);
}

// An import on a slow bank (here each insert takes a millisecond or more)
// spends much more time in its statements than the busy time-out allows; a
// reader that holds the bank a moment as it commits is still waited for: the
// one wait is spent only while waiting.
void TestWordFiles::import_longAndStillWaitsForAReaderAtItsCommit()
{
    constexpr int words = 250;
    constexpr int wait = 150;
    TempWordBank bank({QStringLiteral("大象")});
    // After each insert, the trigger counts a recursive series up to 6000, which slows every row.
    bank.exec(QStringLiteral("create trigger slow after insert on ciyu begin select count(*) from (with recursive "
                             "c(x) as (select 1 union all select x + 1 from c where x < 6000) select x from c); end"));
    QTemporaryDir folder;
    QByteArray lines;
    for (int i = 1; i <= words; ++i)
        lines += "新词" + QByteArray::number(i) + "\n";
    const QString path = writeFile(folder, QStringLiteral("words.txt"), lines);
    const ShortBusyTimeout shortWait(wait);
    // The reader holds the bank for wait / 3, 50 ms, at the commit. That fits inside the untouched
    // 150 ms wait.
    const LockAtStatement readerAtCommit(bank.path(), statements::commitChanges().text, LockAtStatement::Reading,
                                         wait / 3);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));

    WordImport import(connection, {path});
    QElapsedTimer spent;
    spent.start();
    runToEnd(import);
    const qint64 milliseconds = spent.elapsed();

    QVERIFY(readerAtCommit.taken());
    // It did run much longer than its one wait.
    QVERIFY2(milliseconds > wait * 2, qPrintable(QString::number(milliseconds)));
    QCOMPARE(import.notice().text, QStringLiteral("已导入%1个词语，跳过0个重复的词语").arg(words));
    QCOMPARE(import.outcome(), WordImport::Outcome::Imported);
    // 250 new words plus the bank's 大象.
    QCOMPARE(bank.rows().size(), words + 1);
}

void TestWordFiles::import_keepsNoncharactersAndByteOrderMarksExactly_data()
{
    QTest::addColumn<QStringList>("bank");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("text"); // written as UTF-8
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<int>("skipped");
    const QChar bom(0xFEFF), fffe(0xFFFE), ffff(0xFFFF);
    QTest::newRow("U+FFFE and U+FFFF first")
        << QStringList() << "a.txt" << fffe + QStringLiteral("猫\n") + ffff + QStringLiteral("狗\n")
        << QStringList({fffe + QStringLiteral("猫"), ffff + QStringLiteral("狗")}) << 0;
    QTest::newRow("noncharacters and U+FEFF inside")
        << QStringList() << "a.txt"
        << QStringLiteral("猫") + fffe + ffff + QStringLiteral("狗\t2\n猫") + bom + QStringLiteral("狗\n")
        << QStringList({QStringLiteral("猫") + fffe + ffff + QStringLiteral("狗"), QStringLiteral("猫") + bom + QStringLiteral("狗")})
        << 0;
    QTest::newRow("U+FEFF first and last between quotes")
        << QStringList() << "a.csv"
        << QStringLiteral("\"") + bom + QStringLiteral("猫\",1\n\"狗") + bom + QStringLiteral("\",1\n")
        << QStringList({bom + QStringLiteral("猫"), QStringLiteral("狗") + bom}) << 0;
    // Outside quotes it is taken for a byte-order mark left from a file
    // joined to another.
    QTest::newRow("stray byte-order marks") << QStringList() << "a.txt" << bom + QStringLiteral("猫\n狗") + bom + QStringLiteral("\n")
                                            << QStringList({QStringLiteral("猫"), QStringLiteral("狗")}) << 0;
    // 猫U+FFFF, U+FFFE狗 and the quoted U+FEFF鸟 match the bank's words exactly and are skipped.
    // 猫U+FFFE, U+FFFF狗 and plain 鸟 differ, so three are added and three skipped.
    QTest::newRow("repeats of the bank's words")
        << QStringList({QStringLiteral("猫") + ffff, fffe + QStringLiteral("狗"), bom + QStringLiteral("鸟")}) << "a.csv"
        << QStringLiteral("猫") + ffff + QStringLiteral("\n") + fffe + QStringLiteral("狗\n\"") + bom
               + QStringLiteral("鸟\"\n猫") + fffe + QStringLiteral("\n") + ffff + QStringLiteral("狗\n鸟\n")
        << QStringList({QStringLiteral("猫") + fffe, ffff + QStringLiteral("狗"), QStringLiteral("鸟")}) << 3;
    // Each of U+FFFE猫 and 猫U+FFFF appears twice, so the second copy of each is skipped. U+FFFF猫 is
    // new, giving three added and two skipped.
    QTest::newRow("repeats within the file")
        << QStringList() << "a.txt"
        << fffe + QStringLiteral("猫\n") + fffe + QStringLiteral("猫\n猫") + ffff + QStringLiteral("\n猫") + ffff
               + QStringLiteral("\n") + ffff + QStringLiteral("猫\n")
        << QStringList({fffe + QStringLiteral("猫"), QStringLiteral("猫") + ffff, ffff + QStringLiteral("猫")}) << 2;
}

// Words with the characters that SQLite's UTF-16 side takes for byte-order
// marks or cannot read back go in, and are compared with the bank's words,
// exactly as written.
void TestWordFiles::import_keepsNoncharactersAndByteOrderMarksExactly()
{
    QFETCH(QStringList, bank);
    QFETCH(QString, fileName);
    QFETCH(QString, text);
    QFETCH(QStringList, added);
    QFETCH(int, skipped);
    TempWordBank words(bank);
    // This first check confirms the bank stored the seed words exactly, so a later mismatch points
    // at the import.
    QCOMPARE(words.words(), bank);
    QTemporaryDir folder;
    const Imported import = importInto(words, {writeFile(folder, fileName, text.toUtf8())});
    QCOMPARE(import.outcome, WordImport::Outcome::Imported);
    QCOMPARE(import.imported, added.size());
    QCOMPARE(import.skipped, skipped);
    // The expected list appends the added words to the seed words in file order.
    QCOMPARE(words.words(), bank + added);
}

void TestWordFiles::import_wantsProgressOnlyOverTwoThousandLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("lastLineBreak");
    QTest::addColumn<bool>("wanted");
    // 2000 lines is the last size that wants no progress, and 2001 is the first that does. A
    // missing last line break leaves the line count, and so the answer, unchanged.
    QTest::newRow("2000 lines") << 2000 << true << false;
    QTest::newRow("2000 lines, the last without a break") << 2000 << false << false;
    QTest::newRow("2001 lines") << 2001 << true << true;
    QTest::newRow("2001 lines, the last without a break") << 2001 << false << true;
}

void TestWordFiles::import_wantsProgressOnlyOverTwoThousandLines()
{
    QFETCH(int, lines);
    QFETCH(bool, lastLineBreak);
    QFETCH(bool, wanted);
    TempWordBank bank;
    QTemporaryDir folder;
    QByteArray bytes;
    for (int i = 1; i <= lines; ++i)
        bytes += "词" + QByteArray::number(i) + (i < lines || lastLineBreak ? "\n" : "");
    const QString path = writeFile(folder, QStringLiteral("words.txt"), bytes);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    WordImport import(connection, {path});
    int last = 0;
    while (import.advance(QDeadlineTimer(0))) {
        // Progress never goes backwards and never exceeds progressMaximum, checked after every
        // step.
        QVERIFY(import.progress() >= last);
        QVERIFY(import.progress() <= WordImport::progressMaximum);
        last = import.progress();
    }
    QCOMPARE(import.wantsProgress(), wanted);
    QCOMPARE(import.imported(), lines);
}

void TestWordFiles::export_writesTheListedRows_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("expected"); // %1, %2, %3: the IDs, newest first
    // CSV starts with a UTF-8 byte-order mark, uses CRLF, and quotes cells holding a comma or a
    // quote, doubling the quote. %1 is the newest row, 说"你好".
    QTest::newRow("CSV") << "词库.csv"
                         << QByteArray("\xEF\xBB\xBF编号,词语,字数\r\n%1,\"说\"\"你好\"\"\",4\r\n%2,\"a,b\",3\r\n%3,大象,两\r\n");
    // With no extension at all, the file is still written as CSV.
    QTest::newRow("CSV whatever the extension") << "词库" << QByteArray("\xEF\xBB\xBF编号,词语,字数\r\n%1,\"说\"\"你好\"\"\",4\r\n%2,\"a,b\",3\r\n%3,大象,两\r\n");
    // A text file has no mark, no header and no quoting: a tab, then the count, with LF endings.
    // The .TXT extension is matched regardless of case.
    QTest::newRow("text") << "词库.TXT" << QByteArray("说\"你好\"\t4\na,b\t3\n大象\t两\n");
}

void TestWordFiles::export_writesTheListedRows()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, expected);
    TempWordBank bank;
    // Insert order sets the IDs. With newest first, the rows list quotes, comma, elephant.
    const qint64 elephant = bank.insert(QStringLiteral("大象"), QStringLiteral("两"));
    const qint64 comma = bank.insert(QStringLiteral("a,b"), QStringLiteral("3"));
    const qint64 quotes = bank.insert(QStringLiteral("说\"你好\""), QStringLiteral("4"));
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    WordListModel rows(nullptr);
    const RecordSetHandle handle = connection.query(statements::newestFirst());
    rows.showRows(connection.snapshot(handle), 3);

    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    // The older, longer file already there must be replaced completely, with no leftover tail
    // after the new text.
    writeFile(folder, fileName, "an older file, longer than the new one will be\n");
    const Notice notice = exportWords(path, rows);
    QCOMPARE(notice.text, QStringLiteral("已导出3个词语"));
    QCOMPARE(notice.flags, int(Shell::InformationIcon));
    QCOMPARE(notice.caption, QStringLiteral("提示"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(expected)
                                              .replace(QStringLiteral("%1"), QString::number(quotes))
                                              .replace(QStringLiteral("%2"), QString::number(comma))
                                              .replace(QStringLiteral("%3"), QString::number(elephant)));
    // Only the target file remains in the folder, so no temporary file is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({fileName}));
}

void TestWordFiles::export_toAnUnwritablePlaceSaysSoAndKeepsWhatIsThere()
{
    TempWordBank bank({QStringLiteral("大象")});
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    WordListModel rows(nullptr);
    rows.showRows(connection.snapshot(connection.query(statements::newestFirst())), 1);
    QTemporaryDir folder;
    // A folder where the file would go, and a file in a folder that is not there.
    QDir(folder.path()).mkdir(QStringLiteral("词库.csv"));
    for (const QString &path : {folder.filePath(QStringLiteral("词库.csv")),
                                folder.filePath(QStringLiteral("没有的文件夹/词库.txt"))}) {
        const Notice notice = exportWords(path, rows);
        // The message names only the file name, not the full path.
        QCOMPARE(notice.text, QStringLiteral("无法导出：文件“%1”无法写入").arg(QFileInfo(path).fileName()));
        QCOMPARE(notice.flags, int(Shell::StopIcon));
    }
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("词库.csv"))).isDir());
    // The failed export leaves the existing folder in place and writes nothing into it.
    QVERIFY(QDir(folder.filePath(QStringLiteral("词库.csv"))).isEmpty());
}

void TestWordFiles::roundTrip_givesBackTheSameWordsAndCounts_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("keepsOrder");
    QTest::newRow("CSV") << "词库.csv" << true;
    QTest::newRow("text") << "词库.txt" << false;
}

// Exported and imported into an empty bank, the words and counts come back
// as the README says: the same, but for white space around a word and counts
// that are no number (which come back as the word's number of characters,
// full-width digits as ASCII ones). Words that name the columns of a file
// are words like any other, also as the first line of a text file.
void TestWordFiles::roundTrip_givesBackTheSameWordsAndCounts()
{
    QFETCH(QString, fileName);
    QFETCH(bool, keepsOrder);
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    Words expected;
    {
        TempWordBank bank;
        // The words cover commas, quotes, characters outside the BMP, %, a number-only word, a
        // 100-character word, and an inner space.
        const QStringList words = {"大象", "a,b", "说\"你好\"", "🐘🦒", "I'm 大象", "100%纯", "画蛇添足", "2",
                                   QString(100, u'龙'), "空 格", "Hello, world", "一,二,三"};
        for (qsizetype i = 0; i < words.size(); ++i) {
            // Every third word, where i % 3 == 0, stores its index as a count: 大象 gets 0, 🐘🦒 gets
            // 3. The others store their length in code points, so a,b gets 3, and 🐘🦒 would count
            // 2, not its 4 UTF-16 units.
            const QString count = i % 3 == 0 ? QString::number(i) : QString::number(words[i].toUcs4().size());
            bank.insert(words[i], count);
            expected.append({words[i], count});
        }
        // Stored as typed in the manager, and what comes back.
        const Words typed = {{"鹦鹉", "1.5"},      {"熊猫", "两"},     {"狮子", "２"},   {" 老虎 ", "2"},
                             {"　河马", "2"}, {"字数", "-1"},     {"编号", ""},     {"词语,字数", "5"},
                             {"词语", "字数"}};
        // Trimmed spaces, including the ideographic one, fall away. Non-numbers and -1 become the
        // word's length, full-width ２ becomes 2, and 1.5 is kept.
        const Words back = {{"鹦鹉", "1.5"}, {"熊猫", "2"}, {"狮子", "2"},     {"老虎", "2"},     {"河马", "2"},
                            {"字数", "2"},   {"编号", "2"}, {"词语,字数", "5"}, {"词语", "2"}};
        for (qsizetype i = 0; i < typed.size(); ++i) {
            bank.insert(typed[i][0], typed[i][1]);
            expected.append(back[i]);
        }
        // The newest word, 词语, is the first line of the text file.
        WordBankConnection connection(nullptr);
        QVERIFY(connection.open(bank.path()));
        WordListModel rows(nullptr);
        rows.showRows(connection.snapshot(connection.query(statements::newestFirst())), expected.size());
        // The row checked is the last inserted, so it is the first line of the text export. That
        // is where a header would be looked for.
        QCOMPARE(rows.cellText(0, WordListModel::WordColumn), QStringLiteral("词语"));
        QCOMPARE(exportWords(path, rows).text, QStringLiteral("已导出%1个词语").arg(expected.size()));
    }
    TempWordBank empty;
    // An empty target bank means nothing can be skipped, so every exported word must come back.
    QCOMPARE(importInto(empty, {path}).notice.text, QStringLiteral("已导入%1个词语，跳过0个重复的词语").arg(expected.size()));
    Words back = wordsOf(empty);
    // The text file lists newest first without IDs, so its order is reversed. Sorting both sides
    // compares content alone. CSV restores insertion order through 编号.
    if (!keepsOrder) {
        std::sort(expected.begin(), expected.end());
        std::sort(back.begin(), back.end());
    }
    QCOMPARE(back, expected);
}

void TestWordFiles::roundTrip_keepsNoncharactersAndByteOrderMarks_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("word");
    const QChar bom(0xFEFF), fffe(0xFFFE), ffff(0xFFFF);
    const QList<std::pair<const char *, QString>> everywhere = {
        {"U+FFFE first", fffe + QStringLiteral("猫")},
        {"U+FFFF first", ffff + QStringLiteral("猫")},
        {"noncharacters inside and last", QStringLiteral("猫") + fffe + QStringLiteral("狗") + ffff},
        {"U+FEFF inside", QStringLiteral("猫") + bom + QStringLiteral("狗")},
    };
    // Each of these words is tried in both formats, because quotes are not needed to keep it.
    for (const auto &[name, word] : everywhere) {
        QTest::addRow("%s, CSV", name) << "词库.csv" << word;
        QTest::addRow("%s, text", name) << "词库.txt" << word;
    }
    // A text line has no quotes to tell such a word from a stray mark.
    QTest::newRow("U+FEFF first, CSV") << "词库.csv" << bom + QStringLiteral("猫");
    QTest::newRow("U+FEFF last, CSV") << "词库.csv" << QStringLiteral("猫") + bom;
}

// Exported and imported into an empty bank, the word comes back exactly;
// imported into the bank it came from, it is found there already.
void TestWordFiles::roundTrip_keepsNoncharactersAndByteOrderMarks()
{
    QFETCH(QString, fileName);
    QFETCH(QString, word);
    // The bank holds 大象 and the test word. The next check confirms the word was stored exactly
    // before any export.
    TempWordBank bank({QStringLiteral("大象"), word});
    const QList<TempWordBank::Row> before = bank.rows();
    QCOMPARE(before[1].word, word);
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    QCOMPARE(exportBank(bank, path), QStringLiteral("已导出2个词语"));

    const Imported again = importInto(bank, {path});
    // Both exported words match the bank's words exactly, so both are skipped and the rows stay as
    // they were.
    QCOMPARE(again.notice.text, QStringLiteral("已导入0个词语，跳过2个重复的词语"));
    QCOMPARE(bank.rows(), before);

    TempWordBank empty;
    QCOMPARE(importInto(empty, {path}).notice.text, QStringLiteral("已导入2个词语，跳过0个重复的词语"));
    Words back = wordsOf(empty);
    Words original = wordsOf(bank);
    // A text file keeps the list's order, newest first.
    if (fileName.endsWith(QLatin1String(".txt")))
        std::reverse(back.begin(), back.end());
    QCOMPARE(back, original);
}

// QTEST_GUILESS_MAIN builds a core application without a GUI and runs every slot of TestWordFiles.
QTEST_GUILESS_MAIN(TestWordFiles)
#include "tst_wordfiles.moc"

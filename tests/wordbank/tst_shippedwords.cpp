/*
 * Checks the shipped word library and the bank-making build step from outside the program. Some
 * tests read the deck files as raw text. Others read them through library::read by way of
 * shippedLibrary. The rest run the build tool as a separate process through makeWordBank and
 * inspect the resulting SQLite file with the TempWordBank and bank-deck helpers. wordsOf, decksOf
 * and difficultiesOf turn a Library into the same shapes those helpers return from a bank, so each
 * comparison is a plain QCOMPARE. The tests share no state, and each one that builds starts from
 * its own temporary bank path.
 */
#include "platform/conversions.h"
#include "tests/support/bankdecks.h"
#include "tests/support/tempwordbank.h"
#include "tests/support/writefile.h"
#include "wordbank/decks/library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The library as the build step reads it.
Library shippedLibrary()
{
    return library::read(QStringLiteral(LIBRARY_DIR));
}

// Keeps the order Library::words() gives, which madeBank_holdsEveryWordWithItsCharacterCount
// expects to match the bank's rows: row i + 1 holds words[i].
QStringList wordsOf(const Library &library)
{
    QStringList words;
    for (const LibraryWord &word : library.words())
        words.append(word.word);
    return words;
}

// Each deck of the library with its words sorted, as decksAt() gives a bank's.
QMap<QString, QStringList> decksOf(const Library &library)
{
    QMap<QString, QStringList> decks;
    for (const LibraryDeck &deck : library.decks) {
        // operator[] creates the entry, so a deck with no words still appears, with an empty list.
        QStringList &words = decks[deck.name];
        for (const LibraryWord &word : deck.words)
            words.append(word.word);
        // Sorting makes the comparison ignore the order of lines within a deck file.
        std::sort(words.begin(), words.end());
    }
    return decks;
}

QMap<QString, QString> difficultiesOf(const Library &library)
{
    QMap<QString, QString> difficulties;
    // Keyed by word, and words() lists each word once, so each word maps to the single difficulty
    // that library_givesAWordInSeveralDecksOneDifficulty requires across its decks.
    for (const LibraryWord &word : library.words())
        difficulties.insert(word.word, difficultyText(word.difficulty));
    return difficulties;
}

// Runs the build step that makes a word bank at `path` from the library in
// `folder`; `errors` receives what it wrote to its error output.
bool makeWordBank(const QString &path, const QString &folder = QStringLiteral(LIBRARY_DIR),
                  QString *errors = nullptr)
{
    // The tool gets the library folder, then the bank path, as its two arguments.
    QProcess tool;
    tool.start(QStringLiteral(MAKE_WORD_BANK), {folder, path});
    // Waits up to 60000 ms; a tool that is still running after that counts as a failure.
    const bool finished = tool.waitForFinished(60000);
    // The error output is collected whether or not the run succeeded, so a failing check can print
    // it.
    if (errors)
        *errors = QString::fromUtf8(tool.readAllStandardError());
    // Success needs all three: finished in time, not crashed, and exit code 0; a crash reporting
    // code 0 still fails.
    return finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

class TestShippedWords : public QObject
{
    Q_OBJECT
private slots:
    void libraryFiles_holdWellFormedLinesOnly();
    void library_holdsEnoughDistinctWordsInEnoughDecks();
    void library_givesAWordInSeveralDecksOneDifficulty();
    void library_readsWithoutAProblem();
    void builtInLibrary_isTheShippedOne();
    void build_madeTheWordBankBesideTheProgram();
    void build_madeTheBankToInstallFromTheLibraryAlone();
    void madeBank_holdsEveryWordWithItsCharacterCount();
    void madeBank_holdsTheLibrarysDecksAndDifficulty();
    void rebuild_keepsTheWordsAPlayerAdded();
    void deckFileSavedByAWindowsEditor_givesTheSameWords();
    void malformedLibrary_stopsTheBuildNamingFileAndLine();
};

// Read as plain data, independently of the program's reader: every deck file
// is UTF-8 text whose every line is a Chinese word of 1 to 8 characters, a
// tab and 易, 中 or 难, ended by a line break, and no word is twice in one
// deck.
void TestShippedWords::libraryFiles_holdWellFormedLinesOnly()
{
    const QDir folder(QStringLiteral(LIBRARY_DIR));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    // Anchored at both ends, so a carriage return, a trailing space, a Latin letter or any other
    // difficulty text fails the match; "大象\t易" matches with word 大象, but "大象\t易\r" does not.
    const QRegularExpression line(QStringLiteral("^(\\p{Han}+)\\t(易|中|难)$"));
    for (const QString &name : names) {
        QVERIFY2(name.endsWith(QStringLiteral(".txt")), qPrintable(name));
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // An explicit decoder is used because QString::fromUtf8 would silently replace invalid
        // bytes, while the decoder reports them through hasError().
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        QVERIFY2(!decoder.hasError(), qPrintable(name));
        // The final line break is required so chopped(1) can drop it and split() yields no empty
        // last entry; an empty file fails here.
        QVERIFY2(text.endsWith(u'\n'), qPrintable(name));
        QSet<QString> seen;
        // After chopping, any blank line left inside the file becomes an empty entry, which the
        // expression then rejects.
        const QStringList lines = text.chopped(1).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // i + 1 makes the reported line number count from 1.
            const QString where = QStringLiteral("%1 line %2: %3").arg(name).arg(i + 1).arg(lines[i]);
            const QRegularExpressionMatch match = line.match(lines[i]);
            QVERIFY2(match.hasMatch(), qPrintable(where));
            const QString word = match.captured(1);
            // The length is measured with characterCount, the same measure
            // madeBank_holdsEveryWordWithItsCharacterCount expects in a bank's count column.
            QVERIFY2(characterCount(word) >= 1 && characterCount(word) <= 8, qPrintable(where));
            QVERIFY2(!seen.contains(word), qPrintable("twice in one deck: " + where));
            seen.insert(word);
        }
    }
}

// A word in several decks counts once.
void TestShippedWords::library_holdsEnoughDistinctWordsInEnoughDecks()
{
    const Library library = shippedLibrary();
    // The library must have at least 12 decks, each deck at least 120 words, and at least 3000
    // distinct words overall.
    QVERIFY2(library.decks.size() >= 12, qPrintable(QString::number(library.decks.size())));
    QSet<QString> distinct;
    for (const LibraryDeck &deck : library.decks) {
        QVERIFY2(deck.words.size() >= 120, qPrintable(deck.name + ": " + QString::number(deck.words.size())));
        for (const LibraryWord &word : deck.words)
            distinct.insert(word.word);
    }
    QVERIFY2(distinct.size() >= 3000, qPrintable(QString::number(distinct.size())));
    // Equality shows that words() lists each word once, however many decks hold it.
    QCOMPARE(library.words().size(), distinct.size());
}

// Reads the files raw, apart from the library reader, and fails when one word carries different
// difficulties in two decks.
void TestShippedWords::library_givesAWordInSeveralDecksOneDifficulty()
{
    const QDir folder(QStringLiteral(LIBRARY_DIR));
    QHash<QString, QString> difficulties;
    // Remembers the deck where a word was first seen, in file-name order, so the failure message
    // can name both files.
    QHash<QString, QString> firstDeck;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the last line break, along with any blank
        // line.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u'\t');
            // Each line must hold exactly one tab, giving a word field and a difficulty field.
            QCOMPARE(fields.size(), 2);
            if (difficulties.contains(fields[0])) {
                QVERIFY2(difficulties[fields[0]] == fields[1],
                         qPrintable(QStringLiteral("%1: %2 in %3, %4 in %5")
                                        .arg(fields[0], fields[1], name, difficulties[fields[0]], firstDeck[fields[0]])));
            } else {
                difficulties.insert(fields[0], fields[1]);
                firstDeck.insert(fields[0], name);
            }
        }
    }
}

void TestShippedWords::library_readsWithoutAProblem()
{
    const Library library = shippedLibrary();
    // ok() must hold, and the reader's problems, one per line, become the failure message.
    QVERIFY2(library.ok(), qPrintable(library.problems.join(u'\n')));
    // Every word must also carry a real difficulty rather than Difficulty::None.
    for (const LibraryWord &word : library.words())
        QVERIFY2(word.difficulty != Difficulty::None, qPrintable(word.word));
}

// "更新内置词库" brings a bank up to the library built into the program: the
// very decks the shipped bank was made from.
void TestShippedWords::builtInLibrary_isTheShippedOne()
{
    // The library compiled into the program must itself read without problems before its contents
    // are compared.
    const Library builtIn = library::builtIn();
    QVERIFY2(builtIn.ok(), qPrintable(builtIn.problems.join(u'\n')));
    const Library shipped = shippedLibrary();
    // Word order is compared as well, not only the set of words.
    QCOMPARE(wordsOf(builtIn), wordsOf(shipped));
    QCOMPARE(decksOf(builtIn), decksOf(shipped));
    QCOMPARE(difficultiesOf(builtIn), difficultiesOf(shipped));
}

void TestShippedWords::build_madeTheWordBankBesideTheProgram()
{
    QVERIFY(QFile::exists(QStringLiteral(BUILT_WORD_BANK)));
    QFile bank(QStringLiteral(BUILT_WORD_BANK));
    QVERIFY(bank.open(QIODevice::ReadOnly));
    // Every SQLite 3 database file starts with this 16-byte header text, which includes its
    // terminating zero byte.
    QCOMPARE(bank.read(16), QByteArray("SQLite format 3\0", 16));
}

void TestShippedWords::build_madeTheBankToInstallFromTheLibraryAlone()
{
    // Never the build folder's bank, which holds what was added while trying
    // the program: exactly the library's words, decks and difficulty.
    const Library library = shippedLibrary();
    const QString shipped = QStringLiteral(SHIPPED_WORD_BANK);
    QCOMPARE(TempWordBank::wordsAt(shipped), wordsOf(library));
    QCOMPARE(decksAt(shipped), decksOf(library));
    QCOMPARE(difficultiesAt(shipped), difficultiesOf(library));
}

void TestShippedWords::madeBank_holdsEveryWordWithItsCharacterCount()
{
    TempWordBank bank;
    // The file is removed first because, as rebuild_keepsTheWordsAPlayerAdded shows, the tool
    // leaves an existing bank untouched; removing it makes the tool build from nothing.
    bank.remove();
    QVERIFY(makeWordBank(bank.path()));
    const QList<TempWordBank::Row> rows = bank.rows();
    const QStringList words = wordsOf(shippedLibrary());
    QCOMPARE(rows.size(), words.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].word, words[i]);
        // The count column holds text, so the expected count is turned into a string: a
        // three-character word needs "3".
        QCOMPARE(rows[i].count, QString::number(characterCount(words[i])));
        // IDs run 1, 2, 3 and onward in library word order, with no gaps.
        QCOMPARE(rows[i].id, qint64(i + 1));
    }
}

void TestShippedWords::madeBank_holdsTheLibrarysDecksAndDifficulty()
{
    TempWordBank bank;
    bank.remove();
    QVERIFY(makeWordBank(bank.path()));
    const Library library = shippedLibrary();
    QCOMPARE(deckTablesAt(bank.path()), 3);
    // Deck membership is compared as a sorted word list per deck name, the same shape decksOf
    // produces.
    QCOMPARE(decksAt(bank.path()), decksOf(library));
    QCOMPARE(difficultiesAt(bank.path()), difficultiesOf(library));
}

void TestShippedWords::rebuild_keepsTheWordsAPlayerAdded()
{
    TempWordBank bank;
    bank.remove();
    QVERIFY(makeWordBank(bank.path()));
    // A hand-added word, followed by deleting row 1, makes the bank differ from anything the
    // library alone would produce.
    bank.insert(QStringLiteral("我们自己的词"), QStringLiteral("6"));
    bank.exec(QStringLiteral("delete from ciyu where ID=1"));
    // The whole file is captured so the rebuild can be checked byte for byte, not just row by row.
    const QByteArray before = bank.bytes();
    QVERIFY(makeWordBank(bank.path()));
    // Identical bytes mean a rebuild leaves an existing bank exactly as it was, including the
    // player's additions and deletions.
    QCOMPARE(bank.bytes(), before);
    QVERIFY(bank.words().contains(QStringLiteral("我们自己的词")));
    // No leftover file with the ".partial" suffix may remain beside the bank either.
    QVERIFY(!QFile::exists(bank.path() + ".partial"));
}

// Notepad saves UTF-8 with a byte-order mark and CR LF line ends; neither
// belongs to a word.
void TestShippedWords::deckFileSavedByAWindowsEditor_givesTheSameWords()
{
    TempWordBank bank;
    bank.remove();
    QTemporaryDir folder;
    // The content is the three-byte UTF-8 byte-order mark followed by two lines, each ended by CR
    // LF.
    writeFile(folder, QStringLiteral("动物.txt"), "\xEF\xBB\xBF大象\t易\r\n小猫\t中\r\n");
    QString errors;
    // If the build fails, its error output becomes the failure message.
    QVERIFY2(makeWordBank(bank.path(), folder.path(), &errors), qPrintable(errors));
    // Neither word keeps the mark or the carriage return, so each word is exactly two characters.
    QCOMPARE(bank.words(), QStringList({QStringLiteral("大象"), QStringLiteral("小猫")}));
    QCOMPARE(decksAt(bank.path()),
             (QMap<QString, QStringList>{{QStringLiteral("动物"), {QStringLiteral("大象"), QStringLiteral("小猫")}}}));
    QCOMPARE(difficultiesAt(bank.path()),
             (QMap<QString, QString>{{QStringLiteral("大象"), QStringLiteral("易")},
                                     {QStringLiteral("小猫"), QStringLiteral("中")}}));
}

// No bank is made from a library that does not read cleanly, the bank
// beside the program neither: the build stops and says where.
void TestShippedWords::malformedLibrary_stopsTheBuildNamingFileAndLine()
{
    TempWordBank bank;
    bank.remove();
    QTemporaryDir folder;
    writeFile(folder, QStringLiteral("动物.txt"), "大象\t易\n小猫\n长颈鹿\t很难\n");
    writeFile(folder, QStringLiteral("食物.txt"), "面条\t易\n");
    QString errors;
    QVERIFY(!makeWordBank(bank.path(), folder.path(), &errors));
    // Both faulty lines must be reported, so the tool does not stop at the first problem it finds.
    QVERIFY2(errors.contains(QStringLiteral("动物.txt 第2行")), qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("动物.txt 第3行")), qPrintable(errors));
    // Even with one good file, the build leaves neither the bank nor a partial file behind.
    QVERIFY(!QFile::exists(bank.path()));
    QVERIFY(!QFile::exists(bank.path() + ".partial"));
}

QTEST_GUILESS_MAIN(TestShippedWords)
#include "tst_shippedwords.moc"

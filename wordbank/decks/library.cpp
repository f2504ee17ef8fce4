/*
 * Reads a folder of deck files into a Library: each .txt file is one deck named after the file,
 * and each line holds a word, one tab and its difficulty. Files are taken in name order.
 * readDeckLines decodes each file as UTF-8, splits it into lines and checks every line with
 * lineFault, keeping the good words and recording a message with file and line number for each
 * rejected line. read() then fixes each word's difficulty to the first deck that gives it and
 * rejects later lines that disagree. Library::words and decksOfWords flatten the decks, with the
 * first occurrence winning.
 */
#include "wordbank/decks/library.h"

#include "platform/conversions.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace {

QString lineProblem(const QString &fileName, qsizetype line, const QString &reason)
{
    return QStringLiteral("%1 第%2行：%3").arg(fileName, integerToText(line), reason);
}

bool hasControlCharacter(const QString &text)
{
    // Other_Control covers tab, CR and LF; Other_Format covers invisible format characters such as
    // U+FEFF.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

// Why a line is no word of a deck; empty when it is one.
QString lineFault(QStringView line, LibraryWord *word)
{
    // Checks run in a fixed order and the first failure is reported. For example, "苹果" alone lacks
    // a difficulty, and "苹果\t易\t" has more than one tab. *word is written only when every check
    // passes.
    if (line.trimmed().isEmpty())
        return QStringLiteral("空行");
    const QList<QStringView> fields = line.split(u'\t');
    if (fields.size() < 2)
        return QStringLiteral("缺少难度（词语和难度之间要有一个制表符）");
    if (fields.size() > 2)
        return QStringLiteral("多于一个制表符");
    const QString text = fields[0].toString();
    if (text.isEmpty())
        return QStringLiteral("缺少词语");
    if (text != text.trimmed())
        return QStringLiteral("词语前后有空白");
    if (hasControlCharacter(text))
        return QStringLiteral("词语含有控制字符");
    const qsizetype length = characterCount(text);
    if (length < library::shortestWord || length > library::longestWord)
        return QStringLiteral("词语“%1”有%2个字，应为%3到%4个字")
            .arg(text, integerToText(length), integerToText(library::shortestWord),
                 integerToText(library::longestWord));
    const Difficulty difficulty = difficultyFromText(fields[1].toString());
    if (difficulty == Difficulty::None)
        return QStringLiteral("难度“%1”不是易、中或难").arg(fields[1].toString());
    *word = {text, difficulty};
    return {};
}

} // namespace

QList<LibraryWord> Library::words() const
{
    QList<LibraryWord> all;
    QSet<QString> seen;
    // Decks are walked in order and later duplicates are skipped. In a Library from read(), the
    // copies of a word all share one difficulty, so keeping the first loses nothing.
    for (const LibraryDeck &deck : decks) {
        for (const LibraryWord &word : deck.words) {
            if (!seen.contains(word.word)) {
                seen.insert(word.word);
                all.append(word);
            }
        }
    }
    return all;
}

QHash<QString, QStringList> Library::decksOfWords() const
{
    QHash<QString, QStringList> decksOf;
    for (const LibraryDeck &deck : decks) {
        for (const LibraryWord &word : deck.words)
            decksOf[word.word].append(deck.name);
    }
    return decksOf;
}

namespace library {

QString deckFileSuffix()
{
    return QStringLiteral(".txt");
}

namespace {

// readDeck(), with the line number of each word read.
LibraryDeck readDeckLines(const QString &fileName, const QByteArray &contents, QStringList *problems,
                          QList<qsizetype> *lineNumbers)
{
    LibraryDeck deck;
    // A deck name that fails this check returns a deck with no name, which read() then leaves out.
    // Later failures (not UTF-8, no words) return a named deck with no words, which read() still
    // adds.
    deck.name = fileName.endsWith(deckFileSuffix()) ? fileName.chopped(deckFileSuffix().size()) : fileName;
    if (deck.name.isEmpty() || deck.name != deck.name.trimmed()
        || characterCount(deck.name) > deckschema::maxDeckNameLength) {
        problems->append(QStringLiteral("%1：分类名应为1到%2个字，前后不能有空白")
                             .arg(fileName, integerToText(deckschema::maxDeckNameLength)));
        return {};
    }

    // Invalid bytes anywhere in the file reject the whole file.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(contents);
    if (decoder.hasError()) {
        problems->append(QStringLiteral("%1：不是UTF-8文本").arg(fileName));
        return deck;
    }
    QStringView rest(text);
    // The byte-order mark is dropped before the empty check, so a file holding only the mark
    // reports no words.
    if (rest.startsWith(QChar(0xFEFF)))
        rest = rest.mid(1);
    if (rest.isEmpty()) {
        problems->append(QStringLiteral("%1：没有词语").arg(fileName));
        return deck;
    }
    // A last line break ends the last line; it starts no empty one.
    if (rest.endsWith(u'\n'))
        rest.chop(1);

    QSet<QString> seen;
    qsizetype number = 0;
    for (QStringView line : rest.split(u'\n')) {
        ++number;
        // A Windows line ending leaves "\r" after the split on "\n", so it is removed here.
        if (line.endsWith(u'\r'))
            line.chop(1);
        LibraryWord word;
        const QString fault = lineFault(line, &word);
        if (!fault.isEmpty()) {
            problems->append(lineProblem(fileName, number, fault));
            continue;
        }
        // The first occurrence is kept; each later one is reported at its own line.
        if (seen.contains(word.word)) {
            problems->append(lineProblem(fileName, number,
                                         QStringLiteral("“%1”在这个分类里出现了两次").arg(word.word)));
            continue;
        }
        seen.insert(word.word);
        deck.words.append(word);
        // Kept in step with deck.words, so read() can name the line of a word it rejects later.
        lineNumbers->append(number);
    }
    return deck;
}

} // namespace

LibraryDeck readDeck(const QString &fileName, const QByteArray &contents, QStringList *problems)
{
    QList<qsizetype> lineNumbers;
    return readDeckLines(fileName, contents, problems, &lineNumbers);
}

Library read(const QString &folder)
{
    Library library;
    const QDir directory(folder);
    if (!directory.exists()) {
        library.problems.append(QStringLiteral("%1：文件夹不存在").arg(folder));
        return library;
    }
    // Sorted by name. This order decides which deck is "first" when difficulties are compared.
    const QStringList names = directory.entryList({QStringLiteral("*") + deckFileSuffix()},
                                                  QDir::Files | QDir::Readable, QDir::Name);
    if (names.isEmpty()) {
        library.problems.append(QStringLiteral("%1：没有分类文件").arg(folder));
        return library;
    }

    // A word's difficulty is the one its first deck gives it; another deck
    // may only repeat it.
    QHash<QString, std::pair<Difficulty, QString>> firstSeen;
    for (const QString &name : names) {
        QFile file(directory.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            library.problems.append(QStringLiteral("%1：无法读取").arg(name));
            continue;
        }
        QList<qsizetype> lineNumbers;
        LibraryDeck deck = readDeckLines(name, file.readAll(), &library.problems, &lineNumbers);
        QList<LibraryWord> kept;
        kept.reserve(deck.words.size());
        // If a.txt has "猫\t易" and b.txt has "猫\t难", the line in b.txt is reported and dropped, and
        // 猫 remains only in deck a.
        for (qsizetype i = 0; i < deck.words.size(); ++i) {
            const LibraryWord &word = deck.words[i];
            const auto known = firstSeen.constFind(word.word);
            if (known == firstSeen.constEnd()) {
                firstSeen.insert(word.word, {word.difficulty, name});
            } else if (known->first != word.difficulty) {
                library.problems.append(
                    lineProblem(name, lineNumbers[i],
                                QStringLiteral("“%1”的难度是%2，在%3里却是%4")
                                    .arg(word.word, difficultyText(word.difficulty), known->second,
                                         difficultyText(known->first))));
                continue;
            }
            kept.append(word);
        }
        deck.words = kept;
        if (!deck.name.isEmpty())
            library.decks.append(deck);
    }
    return library;
}

QString builtInFolder()
{
    // The ":" prefix is a Qt resource path, so builtIn() reads the decks stored in the program's
    // resources through the same read().
    return QStringLiteral(":/library");
}

Library builtIn()
{
    return read(builtInFolder());
}

} // namespace library

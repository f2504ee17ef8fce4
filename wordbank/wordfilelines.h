#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The columns of a word file that the program knows by the name its header
// row gives them. A column of any other name is passed over. A new column is
// one more value at the end here (knownWordFileColumns counts up to the last
// one) and its name in wordfilelines.cpp; every row read then carries its
// cell in WordEntry::cells. 分类 holds a word's decks joined with "、", 难度
// its difficulty (易, 中 or 难).
enum class WordFileColumn { Id, Word, Count, Decks, Difficulty };
constexpr qsizetype knownWordFileColumns = qsizetype(WordFileColumn::Difficulty) + 1;

// The header name of a column: 编号, 词语, 字数, 分类, 难度.
QString wordFileColumnName(WordFileColumn column);
// The column a header names `name`, if the program knows it.
std::optional<WordFileColumn> wordFileColumnNamed(QStringView name);

// Where the known columns stand in the rows of a file.
class WordFileColumns
{
public:
    // A file without a header: 词语, then 字数.
    WordFileColumns();
    // The columns a header row names, when `fields` is one: it names 词语,
    // and none of its fields is a number, which only a row of words holds.
    // A header after the first row must also name a second column, so that
    // a row holding only the word 词语 stays a word.
    static std::optional<WordFileColumns> fromHeader(const QStringList &fields, bool firstRow);

    // The position of `column` in a row; -1 where the file has no such column.
    qsizetype position(WordFileColumn column) const { return m_positions[qsizetype(column)]; }
    // A row's cell in `column`; empty where the file has none.
    QString cell(const QStringList &fields, WordFileColumn column) const { return fields.value(position(column)); }
    // True when the file has a known column besides 词语 and 字数.
    bool hasOtherColumns() const;

private:
    std::array<qsizetype, knownWordFileColumns> m_positions;
};

// One word read from a word file, with the count it goes in with.
struct WordEntry
{
    QString word;
    QString count;
    // The row's cell in each known column besides 词语 and 字数 (which word
    // and count give), indexed by WordFileColumn, as the file gives it
    // (trimmed). A file whose columns are only 词语 and 字数 (any text file)
    // leaves the list empty, and a row costs nothing more.
    QStringList cells;
    QString cell(WordFileColumn column) const { return cells.value(qsizetype(column)); }
    bool operator==(const WordEntry &other) const = default;
};

// How the records of a word file are split into fields: a .csv file as
// comma-separated values with quotes, any other file as text lines.
enum class WordFileKind { Text, Csv };
WordFileKind wordFileKindFor(const QString &path);

// One record of a CSV file, as spreadsheets write them (RFC 4180): fields
// split at commas; a quoted field may hold commas, line breaks and "" for a
// quote. White space and a stray byte-order mark before a field are passed
// over; a quoted field is trimmed of the white space around its text (a
// U+FEFF between the quotes belongs to it), any other as trimmedField()
// does.
struct CsvRecord
{
    // The fields; std::nullopt when the record is unreadable: text after a
    // closing quote, or a quote still open at the end of the file.
    std::optional<QStringList> fields;
    // Where the next record starts. An unreadable record ends with its first
    // line, so that a stray quote costs one line and not the lines after it.
    qsizetype next = 0;
};
CsvRecord csvRecord(QStringView text, qsizetype from);

// The fields of one text line: split at every tab when it has one;
// otherwise a last comma followed by a number (or nothing) separates the
// count, and any other comma belongs to the word.
QStringList textFields(QStringView line);

// `text` without the white space around it (the full-width space U+3000
// too) and without stray byte-order marks.
QStringView trimmedField(QStringView text);
// A count as given in a file: digits (full-width ones read as ASCII) with an
// optional decimal part; std::nullopt when it is no such number.
std::optional<QString> countFromFile(QStringView text);

// Turns the records of one word file into words. A text file has no header:
// every line with content is a word, with its count after a tab or a comma.
// In a CSV file a header row (see WordFileColumns) names the columns of the
// rows after it, also further down the file where two files were joined;
// without one the columns are 词语 and 字数. Blank records are passed over; a
// record that gives no word that can be played is counted as unrecognised.
class WordLineReader
{
public:
    explicit WordLineReader(WordFileKind kind);

    // Reads the record that starts at `from` in `text` (the whole text of the
    // file): a line, or in a CSV file the lines a quoted field holds
    // together. Returns where the next record starts.
    qsizetype read(QStringView text, qsizetype from);

    // The words in the order they are to go in: the file's order, or within
    // the rows under one header the order of its 编号 column when every one
    // of them has a number there, so that a list written newest first goes
    // back in with its oldest word first.
    QList<WordEntry> takeEntries();
    qint64 unrecognisedLines() const { return m_unrecognised; }
    // True once a record held anything besides white space.
    bool hasContent() const { return m_hasContent; }

    // Longer than this (in characters) a line is no word for the game.
    static constexpr int longestWord = 100;

private:
    void addFields(const QStringList &fields);
    void startSection();

    WordFileKind m_kind;
    bool m_hasContent = false;
    WordFileColumns m_columns;
    QList<WordEntry> m_entries;
    // The rows under one header: where they start in m_entries, and the
    // 编号 of each while every one of them has a number.
    struct Section {
        qsizetype begin = 0;
        bool numbered = false;
        QList<qint64> ids;
    };
    QList<Section> m_sections;
    qint64 m_unrecognised = 0;
};

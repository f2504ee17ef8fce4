#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One word read from a word file, with the count it goes in with.
struct WordEntry
{
    QString word;
    QString count;
    bool operator==(const WordEntry &other) const = default;
};

// How the lines of a word file are split into fields: a .csv file as
// comma-separated values with quotes, any other file as text lines.
enum class WordFileKind { Text, Csv };
WordFileKind wordFileKindFor(const QString &path);

// The fields of one line of a CSV file (RFC 4180 quoting: "" is a quote
// inside a quoted field), trimmed: a quoted field of the white space around
// its text, any other as trimmedField() does. A word never spans lines, so a
// quote left open at the end of the line makes the line unreadable:
// std::nullopt.
std::optional<QStringList> csvFields(QStringView line);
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

// Turns the lines of one word file into words. The first line with content
// may be a header naming the columns 编号, 词语 and 字数; without one the
// columns are 词语 and 字数. Blank lines are passed over; a line that gives no
// word that can be played is counted as unrecognised.
class WordLineReader
{
public:
    explicit WordLineReader(WordFileKind kind);

    void addLine(QStringView line);

    // The words in the order they are to go in: the file's order, or the
    // order of the 编号 column when every word has a number there, so that a
    // list written newest first goes back in with its oldest word first.
    QList<WordEntry> takeEntries();
    qint64 unrecognisedLines() const { return m_unrecognised; }
    // True once a line held anything besides white space.
    bool hasContent() const { return m_hasContent; }

    // Longer than this (in characters) a line is no word for the game.
    static constexpr int longestWord = 100;

private:
    bool takeHeader(const QStringList &fields);
    void addFields(const QStringList &fields);

    WordFileKind m_kind;
    bool m_hasContent = false;
    qsizetype m_wordColumn = 0;
    qsizetype m_countColumn = 1;
    qsizetype m_idColumn = -1;
    QList<WordEntry> m_entries;
    QList<qint64> m_ids; // the 编号 of each entry while every one has a number
    qint64 m_unrecognised = 0;
};

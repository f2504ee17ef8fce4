#pragma once

#include "wordbank/wordbankcommands.h"

#include <QByteArray>
#include <QString>

#include <optional>

class WordListModel;
struct WordDecks;

// The two kinds of word file the manager writes: CSV (UTF-8 with a
// byte-order mark, which spreadsheet programs need to read Chinese, and the
// header 编号,词语,字数) and text (UTF-8, a word, a tab and its count a line).
enum class WordFileFormat { Csv, Text };

// Text for a file ending in .txt, CSV for any other.
WordFileFormat exportFormatFor(const QString &path);

// The file holding the rows of `rows`, in the order they are listed. With
// `decks` (a bank that has decks), a CSV file has two more columns: 分类, the
// word's decks joined with "、", and 难度.
QByteArray wordFileBytes(const WordListModel &rows, WordFileFormat format, const WordDecks *decks = nullptr);

// Export may not write over the word bank in use at `bankPath`, nor over the
// journal files SQLite keeps beside it: the words would replace the bank.
// The notice that refuses it, or nothing when `path` is another file.
std::optional<Notice> refuseExport(const QString &path, const QString &bankPath);

// Writes the listed rows to `path` in the format its extension names. The
// file is replaced only once all of it has been written. Returns what the
// player is told: the number of words exported, or why it failed.
Notice exportWords(const QString &path, const WordListModel &rows, const WordDecks *decks = nullptr);

#pragma once

#include "wordbank/decks/deckschema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The library of words that the program ships: a folder holding one plain
// UTF-8 text file a deck, named after the deck (动物.txt holds the deck 动物).
// Each line is a word, a tab and its difficulty (易, 中 or 难). A word may be
// in several decks, always with the same difficulty: it is one word of the
// library, counted and put into the bank once.

struct LibraryWord
{
    QString word;
    Difficulty difficulty = Difficulty::None;
    bool operator==(const LibraryWord &other) const = default;
};

struct LibraryDeck
{
    QString name;
    QList<LibraryWord> words; // in the order of the file's lines
};

struct Library
{
    // Ordered by name, as the folder lists them.
    QList<LibraryDeck> decks;
    // Every line that could not be read, as "动物.txt 第3行：原因"; the decks
    // hold only the lines that could.
    QStringList problems;

    bool ok() const { return problems.isEmpty(); }
    // Every distinct word once: in the order of the decks, then of their
    // lines, as a new bank numbers them.
    QList<LibraryWord> words() const;
    // The decks a word is in, by name; none for a word not in the library.
    QHash<QString, QStringList> decksOfWords() const;
};

namespace library {

// The shortest and longest word the library allows, in characters.
constexpr int shortestWord = 1;
constexpr int longestWord = 8;

// The file name ending of a deck file.
QString deckFileSuffix();

// Reads every deck file of `folder`. A folder that cannot be read, or holds
// no deck file, is a problem too.
Library read(const QString &folder);

// The library built into the program: the decks this version shipped.
Library builtIn();
// Where builtIn() reads it.
QString builtInFolder();

// Reads one deck file's contents; `fileName` names it in the problems. The
// deck is named after the file, without its ending.
LibraryDeck readDeck(const QString &fileName, const QByteArray &contents, QStringList *problems);

} // namespace library

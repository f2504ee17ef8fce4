#pragma once

#include "wordbank/decks/library.h"

#include <QString>
#include <QStringList>

// Makes a new word bank file at `path` holding `words`, each with its number
// of characters as its count. It is written under a temporary name and moved
// into place only when complete, and an existing file is never touched:
// returns false with `error` set if the file exists or anything fails.
bool createWordBank(const QString &path, const QStringList &words, QString *error);
// The same with every word of `library` once, in the order of
// Library::words(), and beside the word table the tables of decks
// (deckschema.h) holding its decks and the difficulty of each word, all in
// one transaction: the shipped bank.
bool createWordBankFromLibrary(const QString &path, const Library &library, QString *error);

// The table every word bank holds.
QString wordTableDefinition();

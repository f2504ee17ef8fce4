#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The tables of decks of any word bank file, read through a connection of
// its own, as another program would read them. Rows whose word is gone from
// the word table are left out, as every read of the program leaves them.

// Each deck by name with the words in it, in sorted order (a word held by
// two rows is there twice); a deck without words maps to an empty list.
QMap<QString, QStringList> decksAt(const QString &path);
// Each word's difficulty text, for the words that have one.
QMap<QString, QString> difficultiesAt(const QString &path);
// How many of the three tables of decks the bank holds.
int deckTablesAt(const QString &path);
// The names of all the bank's tables, in sorted order.
QStringList tablesAt(const QString &path);

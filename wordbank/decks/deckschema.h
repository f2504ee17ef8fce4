#pragma once

#include <QString>
#include <QStringList>

// Decks (分类) and difficulty live in tables of their own beside `ciyu`, so a
// bank with decks still opens in a program that knows only the word table,
// and an older bank opens here unchanged until a deck is first written.
//
//   fenlei      one row a deck: ID, 名称 (1 to 20 characters, unique)
//   fenleiciyu  which word is in which deck: fenleiID, ciyuID
//   nandu       a word's difficulty: ciyuID, 难度 ('易', '中' or '难')
//
// Rows of fenleiciyu and nandu whose word is gone (deleted by a program that
// knows only `ciyu`) are left behind harmlessly: every read joins on `ciyu`.
namespace deckschema {

// The statements that make the tables where they are missing; run them in
// order inside one transaction.
QStringList createStatements();

// Whether a bank already holds the deck tables: the statement's single row
// counts them (3 when all are there).
QString countTablesStatement();

// The longest name a deck may have, in characters.
constexpr int maxDeckNameLength = 20;

} // namespace deckschema

// How hard a word is to act out; None for words that came without one.
enum class Difficulty { None, Easy, Medium, Hard };

// "易", "中", "难", or empty for None.
QString difficultyText(Difficulty difficulty);
// The reverse: None for anything else (the empty text included).
Difficulty difficultyFromText(const QString &text);

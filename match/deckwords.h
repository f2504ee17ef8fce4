#pragma once

#include "wordbank/decks/deckschema.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class WordBankConnection;

// What a match reads of the bank's decks, read-only, on a connection that
// stands open on the bank. A bank without the deck tables has no deck, and
// no word of any difficulty but "全部".
namespace deckwords {

struct DeckCount
{
    qint32 id = 0;
    QString name;
    qint32 words = 0; // words of the bank in the deck
    bool operator==(const DeckCount &other) const = default;
};

// Whether the bank holds the deck tables; nothing when it could not be read.
std::optional<bool> hasDeckTables(WordBankConnection &connection);

// Every deck with its word count, by name; nothing when the bank could not be
// read (the connection's lastError() says why).
std::optional<QList<DeckCount>> decks(WordBankConnection &connection);

// The IDs of the words in any of `deckIds` (every word of the bank when it is
// empty) of `difficulty` (any when None), ascending; nothing when the bank
// could not be read.
std::optional<QList<qint32>> wordIds(WordBankConnection &connection, const QList<qint32> &deckIds,
                                     Difficulty difficulty);

} // namespace deckwords

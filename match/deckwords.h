#pragma once

#include "wordbank/decks/deckstore.h"

#include <QList>
#include <QtGlobal>

#include <optional>

class WordBankConnection;

// What a match reads of the bank's decks, through the bank's deck store, on
// a connection that stands open on the bank. A bank without decks has none,
// and no word of any difficulty but "全部".
namespace deckwords {

// Every deck with its word count, in the order the decks were made; nothing
// when the bank could not be read (the connection's lastError() says why).
std::optional<QList<Deck>> decks(WordBankConnection &connection);

// The IDs of the words in any of `deckIds` (every word of the bank when it is
// empty) of `difficulty` (any when None: "全部"), ascending; nothing when the
// bank could not be read.
std::optional<QList<qint32>> wordIds(WordBankConnection &connection, const QList<qint64> &deckIds,
                                     Difficulty difficulty);

} // namespace deckwords

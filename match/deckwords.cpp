#include "match/deckwords.h"

namespace deckwords {

std::optional<QList<Deck>> decks(WordBankConnection &connection)
{
    return DeckStore(connection).decks();
}

std::optional<QList<qint32>> wordIds(WordBankConnection &connection, const QList<qint64> &deckIds,
                                     Difficulty difficulty)
{
    // The match's "全部" is every difficulty; the store's None is the words without one.
    const std::optional<Difficulty> wanted = difficulty == Difficulty::None ? std::nullopt
                                                                            : std::optional<Difficulty>(difficulty);
    return DeckStore(connection).wordIds(deckIds, wanted);
}

} // namespace deckwords

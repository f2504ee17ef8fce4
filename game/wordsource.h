#pragma once

#include <QtGlobal>

// Where a game takes the IDs of its words from when it does not draw from the
// whole bank at random: a team match draws each word once only, from the
// decks it was set up with.
class WordSource
{
public:
    virtual ~WordSource() = default;
    // The ID of the next word to show; 0 when there is no word to draw.
    virtual qint32 nextId() = 0;
    // How many IDs the source can give before it starts over; the game tries
    // that many drawn IDs without a row (deleted meanwhile) before it gives up.
    virtual qsizetype size() const = 0;
};

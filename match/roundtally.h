#pragma once

#include "game/roundhistory.h"

// The points of a round as its words stand: one for every word guessed (✓),
// less one for every word passed (✗) when skipping costs a point. The word on
// screen when the time ran out (○) counts nothing.
int roundPoints(const RoundHistory &words, bool skipPenalty);

// What a click or Space does to a row of the review that stands at `now`
// and was left at `asPlayed` by the round: ✓ and ✗ change places; a word
// left unanswered (○) becomes ✓, then ✗, then ○ again.
WordOutcome flippedOutcome(WordOutcome now, WordOutcome asPlayed);

/*
 * Pure functions over WordOutcome that score a round and turn a reviewed row's outcome.
 */
#include "match/roundtally.h"

int roundPoints(const RoundHistory &words, bool skipPenalty)
{
    int points = 0;
    for (const ShownWord &shown : words) {
        if (shown.outcome == WordOutcome::Guessed)
            ++points;
        else if (shown.outcome == WordOutcome::Passed && skipPenalty)
            --points;
    }
    return points;
}

WordOutcome flippedOutcome(WordOutcome now, WordOutcome asPlayed)
{
    switch (now) {
    case WordOutcome::Guessed:
        return WordOutcome::Passed;
    case WordOutcome::Passed:
        // ✗ goes back to ○ only for a row the round left at ○. Every other ✗ becomes ✓.
        return asPlayed == WordOutcome::Unanswered ? WordOutcome::Unanswered : WordOutcome::Guessed;
    case WordOutcome::Unanswered:
        break;
    }
    // ○ always becomes ✓.
    return WordOutcome::Guessed;
}

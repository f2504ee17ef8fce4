/*
 * Prefixes a shown word with its outcome's mark; Unanswered, and any value the switch misses, gets
 * "○ ".
 */
#include "game/recap.h"

QString recapRowText(const ShownWord &shown)
{
    switch (shown.outcome) {
    case WordOutcome::Guessed:
        return QStringLiteral("✓ ") + shown.word;
    case WordOutcome::Passed:
        return QStringLiteral("✗ ") + shown.word;
    case WordOutcome::Unanswered:
        break;
    }
    return QStringLiteral("○ ") + shown.word;
}

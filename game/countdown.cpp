/*
 * Computes the seconds left from the game's length and elapsed seconds: 10 minutes with 599
 * elapsed gives 1.
 */
#include "game/countdown.h"

#include <cmath>
#include <limits>

qint32 countdownSeconds(qint32 gameminutes, qint32 elapsed)
{
    const double seconds = std::trunc(double(gameminutes) * 60.0 - double(elapsed));
    return qint32(qBound(double(std::numeric_limits<qint32>::min()), seconds,
                         double(std::numeric_limits<qint32>::max())));
}

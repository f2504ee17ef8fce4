#include "game/countdown.h"

#include "platform/conversions.h"

#include <cmath>
#include <limits>

qint32 countdownSeconds(qint32 gameminutes, qint32 elapsed)
{
    const double seconds = std::trunc(double(gameminutes) * 60.0 - double(elapsed));
    return qint32(qBound(double(std::numeric_limits<qint32>::min()), seconds,
                         double(std::numeric_limits<qint32>::max())));
}

QString countdownStartText(qint32 gameminutes)
{
    return realToText(double(gameminutes) * 60.0);
}

CountdownStep countdownTick(const QString &caption, qint32 gameminutes, qint32 elapsed)
{
    CountdownStep step;
    step.show = caption == QLatin1String("10");
    step.caption = caption;
    if (caption == QLatin1String("0")) {
        step.finished = true;
        return step;
    }
    step.caption = integerToText(countdownSeconds(gameminutes, elapsed));
    return step;
}

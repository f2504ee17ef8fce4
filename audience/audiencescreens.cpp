#include "audience/audiencescreens.h"

bool secondScreenAvailable(const QList<QRect> &screens)
{
    for (qsizetype first = 0; first < screens.size(); ++first) {
        for (qsizetype second = first + 1; second < screens.size(); ++second) {
            if (!screens[first].isEmpty() && !screens[second].isEmpty()
                && !screens[first].intersects(screens[second]))
                return true;
        }
    }
    return false;
}

std::optional<qsizetype> audienceScreenIndex(const QList<QRect> &screens, std::optional<qsizetype> gameScreen,
                                             std::optional<qsizetype> current)
{
    const qsizetype game = gameScreen.value_or(0);
    if (game < 0 || game >= screens.size())
        return std::nullopt;
    const QRect avoided = screens[game];
    auto usable = [&](qsizetype index) {
        return index >= 0 && index < screens.size() && index != game && !screens[index].intersects(avoided)
               && !screens[index].isEmpty();
    };
    if (current && usable(*current))
        return current;
    std::optional<qsizetype> best;
    for (qsizetype index = 0; index < screens.size(); ++index) {
        if (!usable(index))
            continue;
        const qint64 area = qint64(screens[index].width()) * screens[index].height();
        if (!best || area > qint64(screens[*best].width()) * screens[*best].height())
            best = index;
    }
    return best;
}

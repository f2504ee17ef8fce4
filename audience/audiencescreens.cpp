/*
 * Decides whether the desktop has a real second screen and which screen the audience view should
 * use. Two screens overlap only when they share a desktop and their rectangles intersect; a screen
 * with empty geometry is never chosen nor counts. The game's screen, and any screen overlapping
 * it, are always excluded.
 */
#include "audience/audiencescreens.h"

bool screensOverlap(const ScreenArea &first, const ScreenArea &second)
{
    return first.desktop == second.desktop && first.geometry.intersects(second.geometry);
}

bool secondScreenAvailable(const QList<ScreenArea> &screens)
{
    // Any pair of usable, non-overlapping screens is enough; it need not include the primary.
    for (qsizetype first = 0; first < screens.size(); ++first) {
        for (qsizetype second = first + 1; second < screens.size(); ++second) {
            if (!screens[first].geometry.isEmpty() && !screens[second].geometry.isEmpty()
                && !screensOverlap(screens[first], screens[second]))
                return true;
        }
    }
    return false;
}

std::optional<qsizetype> audienceScreenIndex(const QList<ScreenArea> &screens, std::optional<qsizetype> gameScreen,
                                             std::optional<qsizetype> current)
{
    // An unknown game screen counts as index 0. An index outside the list, including when the list
    // is empty, yields nothing.
    const qsizetype game = gameScreen.value_or(0);
    if (game < 0 || game >= screens.size())
        return std::nullopt;
    const ScreenArea &avoided = screens[game];
    auto usable = [&](qsizetype index) {
        return index >= 0 && index < screens.size() && index != game && !screens[index].geometry.isEmpty()
               && !screensOverlap(screens[index], avoided);
    };
    // Keeping the current screen stops the view from jumping while it remains usable.
    if (current && usable(*current))
        return current;
    auto area = [&](qsizetype index) {
        // The product is taken in 64 bits, so large geometries cannot overflow int.
        return qint64(screens[index].geometry.width()) * screens[index].geometry.height();
    };
    std::optional<qsizetype> best;
    for (qsizetype index = 0; index < screens.size(); ++index) {
        // The strict comparison keeps the first of equal areas: screens 1920x1080 at 1 and 2 give
        // 1.
        if (usable(index) && (!best || area(index) > area(*best)))
            best = index;
    }
    return best;
}

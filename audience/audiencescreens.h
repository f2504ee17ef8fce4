#pragma once

#include <QList>
#include <QRect>

#include <optional>

// Which screen of the desktop the audience view goes on.
//
// A screen is given by its geometry and the desktop it belongs to: most
// systems join all their screens into one desktop, but an X server can run
// each as a desktop of its own, with coordinates of its own. Two screens of
// one desktop that overlap show the same part of it: a projector mirroring
// the laptop is no second screen.
struct ScreenArea
{
    QRect geometry;
    int desktop = 0;
    bool operator==(const ScreenArea &other) const = default;
};

// True when `first` and `second` show some of the same picture.
bool screensOverlap(const ScreenArea &first, const ScreenArea &second);

// True when the desktop has two screens that do not overlap.
bool secondScreenAvailable(const QList<ScreenArea> &screens);

// The screen for the audience view, by its index in `screens` (the primary
// first), or nothing when there is none. Never the game's screen
// (`gameScreen`, or the primary when the game's is not known) nor one that
// overlaps it. The screen the view stands on (`current`) as long as it may;
// else the largest, the first of equals.
std::optional<qsizetype> audienceScreenIndex(const QList<ScreenArea> &screens, std::optional<qsizetype> gameScreen,
                                             std::optional<qsizetype> current = std::nullopt);

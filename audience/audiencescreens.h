#pragma once

#include <QList>
#include <QRect>

#include <optional>

// Which screen of the desktop the audience view goes on. The screens are
// given by their geometries in the desktop's order (the primary first). Two
// screens that overlap show the same part of the desktop: a projector
// mirroring the laptop is no second screen.

// True when the desktop has two screens that do not overlap.
bool secondScreenAvailable(const QList<QRect> &screens);

// The screen for the audience view, by its index in `screens`, or nothing
// when there is none. Never the game's screen (`gameScreen`, or the primary
// when the game's is not known) nor one that overlaps it. The screen the view
// stands on (`current`) as long as it may; else the largest, the first of
// equals.
std::optional<qsizetype> audienceScreenIndex(const QList<QRect> &screens, std::optional<qsizetype> gameScreen,
                                             std::optional<qsizetype> current = std::nullopt);

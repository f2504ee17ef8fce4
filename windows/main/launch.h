#pragma once

#include <QtGlobal>

#include <optional>

class QWidget;

// The two windows the main window opens. Each loads its window modally over
// `owner` and returns once that window is gone.

// The game: reads gameState().gameminutes when it starts.
void launchGame(QWidget *owner);
// The team match: its set-up, then the match. The length of a round starts at
// `minutes` when the main window has one.
void launchMatch(QWidget *owner, std::optional<qint32> minutes);
// The word bank manager.
void launchWordBank(QWidget *owner);

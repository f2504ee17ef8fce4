#pragma once

#include <QtGlobal>

// The rule of the game's countdown. The set-up starts it at the game's length
// in seconds; every tick works the seconds left out from the second counter
// `elapsed`. The game session keeps the seconds as a number and the window
// shows them.

// The seconds left after `elapsed` seconds of a game of `gameminutes`:
// gameminutes * 60 - elapsed, computed in reals and truncated toward zero
// (held within the 32-bit range).
qint32 countdownSeconds(qint32 gameminutes, qint32 elapsed);

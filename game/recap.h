#pragma once

#include "game/roundhistory.h"

#include <QString>

// One row of the round's words on the results page, as shown and as a screen
// reader reads it: "✓ " + a guessed word, "✗ " + a passed one, "○ " + the
// word on screen when the time ran out. The word stays exactly as stored.
QString recapRowText(const ShownWord &shown);

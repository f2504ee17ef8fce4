#pragma once

class QScreen;

// The full-screen view is kept for the rest of the run: a game that ended in
// it on a screen makes the next game open in it on that screen. A game that
// ended in its window makes the next one open in its window.

// The screen the next game opens full screen on; null for its window, and
// when that screen is gone.
QScreen *rememberedFullScreen();
void rememberFullScreen(QScreen *screen);

#pragma once

class QWidget;

// Makes `window`, about to be shown, appear on the screen where `over`
// stands and above it: a message or the results shown over a full-screen
// game come up on the projector the room looks at, not on another screen.
// Does nothing when `over` is null.
void placeOver(QWidget *window, const QWidget *over);

// The window the player is looking at: the active window, or null.
QWidget *frontWindow();

class QScreen;

// Makes `window`, not yet shown, come up in the full-screen view of
// `screen` when it is: for a room that reads it from afar.
void prepareFullScreen(QWidget *window, QScreen *screen);

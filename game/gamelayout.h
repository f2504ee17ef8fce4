#pragma once

#include <QRect>
#include <QSize>

// Where the game window's controls stand and how large their texts are.
struct GameLayout
{
    QRect word;                // the word, and "暂停" in its place while paused
    int wordLargest = 0;       // the largest pixel size a word is drawn at
    QRect countdown;
    int countdownPixelSize = 0;
    QRect muted;               // "静音", right of the countdown's place
    int mutedPixelSize = 0;
    QRect guessed;             // "正确"
    QRect passed;              // "跳过"
    qreal buttonScale = 1.0;   // of the buttons' text
};

// The window as it is made: every control at its fixed place, the word at
// up to 200 pixels, the countdown at 14, and "静音" at 14 beside the
// countdown's place.
GameLayout windowedLayout();

// The full-screen view on a screen of `screen` (device-independent pixels),
// for a room that reads it from afar. The word may fill a box of 90 % of the
// screen's width and up to half its height, centred across and standing as
// high as in the window. The buttons keep their places relative to the
// bottom-right corner and the countdown relative to the bottom-left, both
// scaled with the screen; the countdown's digits are drawn at least an
// eighth of the screen high. "静音" stays beside the countdown's place, on
// its line, and only grows with the screen.
GameLayout projectorLayout(const QSize &screen);

#pragma once

#include <QColor>
#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

// The texts of the match's screens, made to be read across a room: every
// size is a share of the height of the screen or the window they stand on.

// A one-line label named `name`, shown as plain text, centred, in `colour`.
QLabel *roomLabel(const char *name, const QColor &colour, QWidget *parent);

// Sets the text of a room label and the name a screen reader gives it.
void setRoomText(QLabel *label, const QString &text);

// The largest size, up to `largest` pixels, at which the label's text fits
// `width` on one line, and at least `smallest`; the label takes it, and a
// height that holds its whole line.
void fitRoomText(QLabel *label, int width, int largest, int smallest = 1);

// A button of the match's screens: its text, its name and the name a screen
// reader gives it, with a clear border when it has the focus.
QPushButton *roomButton(const char *name, const QString &text, QWidget *parent);
// Sets the size of the button's text and the button's own size around it.
void sizeRoomButton(QPushButton *button, int pixelSize);

// The grey of the screens' hints.
QColor hintGrey();

// A screen of the match stands on white.
void paintWhite(QWidget *screen);

// A key pressed alone, on the main keys or the keypad: the only presses the
// match's screens take for their own.
bool isPlainKey(const QKeyEvent *event);

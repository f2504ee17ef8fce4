#pragma once

#include <QString>
#include <QWidget>

class QScreen;

// Keys, controls and screens as the tests that drive the windows reach them.

// A key as a keyboard or a clicker sends it, to whatever has the focus (to
// `window` when nothing has); `repeat` marks one the keyboard repeats while
// the key is held.
void press(QWidget *window, Qt::Key key, bool repeat = false);
void release(QWidget *window, Qt::Key key);
// A press and its release.
void click(QWidget *window, Qt::Key key);

// The screen of that name; the test ends when there is none.
QScreen *screenNamed(const QString &name);

// The control of that name and type in `window`; the test ends when there
// is none.
template<typename T = QWidget>
T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return found;
}

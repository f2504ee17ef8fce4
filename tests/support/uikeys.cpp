/*
 * Sends key events to the focused widget, or to the given window when nothing has the focus, and
 * looks up screens by name, ending the test when none matches.
 */
#include "tests/support/uikeys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

void press(QWidget *window, Qt::Key key, bool repeat)
{
    // The focus is read again at each call, so if a press moves the focus, its release goes to the
    // new widget.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::simulateEvent(target, true, key, Qt::NoModifier, QString(), repeat);
}

void release(QWidget *window, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::simulateEvent(target, false, key, Qt::NoModifier, QString(), false);
}

void click(QWidget *window, Qt::Key key)
{
    press(window, key);
    release(window, key);
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    qFatal("no screen %s", qPrintable(name));
}

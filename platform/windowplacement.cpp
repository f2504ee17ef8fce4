#include "platform/windowplacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void placeOver(QWidget *window, const QWidget *over)
{
    if (!over)
        return;
    const QWidget *overWindow = over->window();
    QScreen *screen = overWindow->screen();
    window->setScreen(screen);
    // A dialog centres itself over its transient parent; a program window
    // centres itself on the screen it starts on.
    if (!qobject_cast<QDialog *>(window) && screen)
        window->move(screen->availableGeometry().topLeft());
    // A window without an owner widget is kept above `over` by the desktop
    // only when it is its transient; this also centres a dialog over it.
    window->winId();
    if (QWindow *handle = window->windowHandle(); handle && overWindow->windowHandle())
        handle->setTransientParent(overWindow->windowHandle());
}

QWidget *frontWindow()
{
    return QApplication::activeWindow();
}

void prepareFullScreen(QWidget *window, QScreen *screen)
{
    if (!screen)
        return;
    window->setScreen(screen);
    // Whatever size it was made with, the screen is its size now.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->setGeometry(screen->geometry());
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
}

#pragma once

#include <QCursor>
#include <QGuiApplication>

// Shows the busy cursor over the program while it lives: around a command
// that may wait for a word bank another program holds. A message box shown
// meanwhile has the ordinary cursor (see QtShell::messageBox).
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

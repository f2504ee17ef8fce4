#include "platform/qtshell.h"

#include "app/exitcleanup.h"
#include "platform/messagebox.h"
#include "platform/windowplacement.h"

#include <QDesktopServices>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int QtShell::messageBox(const QString &text, int flags, const QString &caption)
{
    std::unique_ptr<QMessageBox> box(buildMessageBox(text, flags, caption));
    placeOver(box.get(), frontWindow());
    // The box waits for the player, not the program: the ordinary cursor,
    // also when it is shown from a command that has the busy one.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    return messageBoxAnswer(*box);
}

bool QtShell::openAddress(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

void QtShell::endProgram()
{
    // No window event may run any more (the main window's farewell page must
    // not open), so the process ends here without unwinding the windows.
    // quick_exit runs the exit clean-up but no destructor of the windows.
    runExitCleanup();
    std::fflush(nullptr);
    std::quick_exit(0);
}

#include "platform/qtshell.h"

#include "app/exitcleanup.h"
#include "platform/messagebox.h"
#include "platform/windowplacement.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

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

namespace {

// How long opening an address may keep the program waiting: the desktop's
// opener that finds no browser says so at once; one still running by then
// has started a browser.
constexpr int openerVerdictMs = 1200;

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Runs the freedesktop opener on `address` and waits for its verdict, with
// the windows still drawn but taking no input meanwhile. Qt's own way starts
// the opener and calls that success, even when it then finds no browser.
// The openers still running. A QProcess deleted while its program runs
// kills it, and a browser that the opener waits for must not end with this
// program; so an opener is never owned and never deleted before it ends.
// The list itself is never freed either: an opener that outlives the
// program is kept on purpose, not lost.
QList<QProcess *> &runningOpeners()
{
    static auto *openers = new QList<QProcess *>;
    return *openers;
}

bool openWithDesktopOpener(const QString &opener, const QUrl &address)
{
    auto *process = new QProcess;
    runningOpeners().append(process);
    process->setProgram(opener);
    process->setArguments({address.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto forget = [process] {
        runningOpeners().removeOne(process);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process, forget);
    process->start();
    if (!process->waitForStarted()) {
        forget();
        return false;
    }
    QEventLoop loop;
    QTimer::singleShot(openerVerdictMs, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning)
        return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}
#endif

} // namespace

bool QtShell::openAddress(const QUrl &address)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return openWithDesktopOpener(opener, address);
#endif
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

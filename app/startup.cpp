#include "app/startup.h"

#include "app/exitcleanup.h"
#include "app/gamestate.h"
#include "platform/files.h"
#include "platform/locations.h"
#include "platform/qtfiledialogs.h"
#include "platform/qtinputdialogs.h"
#include "platform/qtshell.h"
#include "platform/qttranslations.h"
#include "platform/windows.h"
#include "windows/main/mainwindow.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cfenv>

MainWindow *startUp()
{
    static QtShell qtShell;
    setShell(&qtShell);
    static QtFileDialogs qtFileDialogs;
    setFileDialogs(&qtFileDialogs);
    static QtInputDialogs qtInputDialogs;
    setInputDialogs(&qtInputDialogs);

    // The name the player's data folder and the desktop know the program by.
    QCoreApplication::setApplicationName(QStringLiteral("caici"));
    QGuiApplication::setDesktopFileName(QStringLiteral(CAICI_APP_ID));

    // The word bank and the pages are found beside the program, or, for an
    // installed program, in the player's data folder and share/caici.
    const QString programFolder = QCoreApplication::applicationDirPath();
    enterProgramDirectory(programFolder);
    settleLocations(Locations::forProgramIn(programFolder, playerDataFolder()));

    // Every floating-point exception masked: 0 / 0 gives NaN, never a trap.
    std::fesetenv(FE_DFL_ENV);

    createGameState();
    registerExitCleanup();

    // Qt's own texts in Chinese, as the program's are.
    loadQtChineseTranslations();

    auto *window = new MainWindow;
    loadStartupWindow(window);

    // Every window of the program shows the program's icon: the one of the
    // icon theme where it is installed, else the one built in. It is decoded
    // as the event loop starts, once the main window has gone to the screen:
    // the decoding then overlaps the window manager's work on the new window
    // instead of holding up its map, and the frame shows the icon a moment
    // later. Windows opened afterwards have it from the start.
    QTimer::singleShot(0, [] {
        QApplication::setWindowIcon(
            QIcon::fromTheme(QStringLiteral(CAICI_APP_ID), QIcon(QStringLiteral(":/pictures/icon.png"))));
    });
    return window;
}

int runProgram(int &argc, char **argv)
{
    QApplication application(argc, argv);
    startUp();
    return application.exec();
}

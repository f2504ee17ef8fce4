#include "app/startup.h"

#include "app/exitcleanup.h"
#include "app/gamestate.h"
#include "platform/files.h"
#include "platform/locations.h"
#include "platform/qtfiledialogs.h"
#include "platform/qtshell.h"
#include "platform/qttranslations.h"
#include "platform/windows.h"
#include "windows/main/mainwindow.h"

#include <QApplication>
#include <QIcon>

#include <cfenv>

void preparePlatform()
{
    // The embedded web view shares its OpenGL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

MainWindow *startUp()
{
    static QtShell qtShell;
    setShell(&qtShell);
    static QtFileDialogs qtFileDialogs;
    setFileDialogs(&qtFileDialogs);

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

    // Every window of the program shows the program's icon: the one of the
    // icon theme where it is installed, else the one built in.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(CAICI_APP_ID), QIcon(QStringLiteral(":/pictures/icon.png"))));

    auto *window = new MainWindow;
    loadStartupWindow(window);
    return window;
}

int runProgram(int &argc, char **argv)
{
    preparePlatform();
    QApplication application(argc, argv);
    startUp();
    return application.exec();
}

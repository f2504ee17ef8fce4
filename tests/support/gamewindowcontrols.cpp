/*
 * Finds the game window's controls by object name, and runs a game window modally with a test
 * body. runGame schedules the body with a zero-delay timer before calling loadModally, so the body
 * runs from inside the window's modal loop after the window is shown.
 */
#include "tests/support/gamewindowcontrols.h"

#include "game/gamewindow.h"
#include "platform/windows.h"
#include "tests/support/uikeys.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

QLabel *wordLabel(QWidget *game)
{
    return control<QLabel>(game, "xianshibiaoqian");
}

QLabel *pauseLabel(QWidget *game)
{
    return control<QLabel>(game, "zanting");
}

QLabel *countdownLabel(QWidget *game)
{
    return control<QLabel>(game, "daojishi");
}

QLabel *mutedLabel(QWidget *game)
{
    return control<QLabel>(game, "jingyin");
}

QPushButton *guessedButton(QWidget *game)
{
    return control<QPushButton>(game, "zhengquebtn");
}

QPushButton *passedButton(QWidget *game)
{
    return control<QPushButton>(game, "tiaoguobtn");
}

QTimer *gameTimer(QWidget *game)
{
    return control<QTimer>(game, "时钟1");
}

bool runGame(GameWindow *game, const std::function<void(GameWindow *)> &body)
{
    bool shown = false;
    // The timer is tied to game, so if the window is destroyed before the loop runs it, the body
    // never runs and false is returned.
    QTimer::singleShot(0, game, [&, game] {
        // The body may destroy the window; the QPointer becomes null then, and the window is not
        // closed twice.
        QPointer<GameWindow> guard = game;
        shown = game->isVisible();
        QApplication::setActiveWindow(game);
        // A window that does not become active only produces a warning; the body still runs.
        if (!QTest::qWaitForWindowActive(game))
            qWarning("the game did not become active");
        body(game);
        if (guard && !guard->destroyRequested())
            guard->close();
    });
    loadModally(game);
    return shown;
}

#pragma once

#include "audience/audiencemode.h"
#include "platform/clock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class AudienceFeed;
class AudienceWindow;
class GameSession;
class QScreen;

// The audience view of a game on a second screen: shows it full screen on a
// screen other than the game's, keeps it off the game's screen, and closes
// it when its screen goes away. The game goes on whatever becomes of it.
//
// A game window makes one for itself; a match that keeps the view up between
// its rounds (for the review and the scoreboard) makes one that lives as long
// as the match and hands it each round's game window and session.
class AudienceScreen final : public QObject
{
    Q_OBJECT
public:
    // The view's window belongs to `owner` and goes with it. Each answer
    // shows for one second of `clock`.
    explicit AudienceScreen(QWidget *owner, const Clock &clock = systemClock());
    ~AudienceScreen() override;

    // The game to show: its window, whose screen the view keeps off, and its
    // session. Either may be null; a new session clears the board.
    void follow(QWidget *gameWindow, const GameSession *session);

    // True when the desktop has a second screen for the view.
    static bool available();

    bool isShown() const;
    // The mode the view is shown in; Off when it is not shown.
    AudienceMode mode() const;

    // Shows the view in `mode` on a screen other than the game's (Off closes
    // it). Returns false, and changes nothing, when there is no such screen.
    // Remembers nothing.
    bool show(AudienceMode mode);
    void close();

    // F7: closes the view, or shows it in the mode to show (the remembered
    // one, else the one last shown, else 隐藏词语); the choice is remembered.
    // Does nothing without a second screen.
    void toggle();
    // Shift+F7: switches a shown view between 显示词语 and 隐藏词语, and
    // remembers it. Does nothing while the view is not shown.
    void switchMode();
    // At a game's start: shows the view in the remembered mode, unless that
    // is Off or there is no second screen; once the game window shows when
    // it is not shown yet.
    void showRemembered();

    // For a match: the team playing, its colour (0xRRGGBB) and its score,
    // shown above the game until cleared.
    void showTeam(const QString &name, quint32 colour, int score);
    void clearTeam();
    // A title and lines of text in place of the game (a round's review, the
    // scoreboard) until the next game or clearBoard(). A game whose time ran
    // out puts its results there by itself.
    void showBoard(const QString &title, const QStringList &lines);
    void clearBoard();

    // The window while the view is shown, else null.
    AudienceWindow *window() const;
    AudienceFeed *feed() const { return m_feed; }

    // Ends an answer's flash once its second is over; called when the
    // second should be over, while one shows.
    void tick();

signals:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    // Comes back to end the flash when its second is over.
    void awaitFlashEnd();
    void screenRemoved(QScreen *screen);
    // Moves the view off the game's screen, or closes it when no other is left.
    void keepOffGameScreen();
    void showAnew();

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_game;
    AudienceFeed *m_feed;
    QPointer<AudienceWindow> m_window;
    QPointer<QScreen> m_screen;
    bool m_flashEndAwaited = false;
    bool m_showWhenGameShows = false;
};

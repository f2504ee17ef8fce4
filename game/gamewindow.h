#pragma once

#include "platform/clock.h"
#include "platform/programwindow.h"
#include "platform/qtsound.h"
#include "game/draw.h"
#include "game/gamesession.h"

#include <QRect>

class AnswerButton;
class AudienceScreen;
class PausableTimer;
class QLabel;
class QScreen;
class QTimer;
class RandomGenerator;
class WordBankConnection;
struct GameLayout;

// The screen of a running game: one word of the bank at a time in very large
// letters, "正确" and "跳过" to count it and draw the next one, and a
// countdown that shows for its last ten seconds and then opens the results.
// It is a view of its GameSession: it shows what the session says and hands
// it the player's presses and keys. The draws take the time from `clock` and
// their numbers from `generator`. The cues sound through `sound`, loaded
// when the game starts: a tick for every second the countdown shows, the
// end as the results open, and one for each answer the session counts.
//
// Keys, wherever the focus is, acting on the press and never on auto-repeat:
// PageDown, Right and Down as "正确"; PageUp, Left and Up as "跳过"; B and
// the full stop pause and resume; F11 turns the full-screen view on and off;
// M switches the sound off and on, with "静音" beside the countdown while it
// is off; F7 shows and closes the audience view on a second screen, and
// Shift+F7 switches it between 显示词语 and 隐藏词语; Esc leaves the
// full-screen view, or else closes the game.
class GameWindow final : public ProgramWindow
{
    Q_OBJECT
public:
    explicit GameWindow(QWidget *owner = nullptr, const Clock &clock = systemClock(),
                        RandomGenerator &generator = gameRandomGenerator(), Sound &sound = programSound());

    // Sets the game up: caption, the bank's IDs, countdown, counters and the
    // first word, then gets the sounds ready. A bank that is missing,
    // unusable or empty ends the game before it is shown.
    void created() override;
    void willBeDestroyed() override;

    // One second of the countdown; the timer 时钟1 calls it every second.
    void tick();

    // The running game, for whatever follows it: sounds, the results.
    const GameSession &session() const { return *m_session; }

    // The audience view of this game. A match hands the game its own, which
    // lives on between rounds, before the game is loaded.
    AudienceScreen &audience() const { return *m_audience; }
    void useAudience(AudienceScreen *audience);

    // A turn of a team match, set before created(): the words come from
    // `pool`; the round waits for startRound() (a get-ready screen shows
    // over the window meanwhile); Esc and the close box ask "结束本轮？"
    // first; and a round over, by the time or by that answer, emits
    // roundOver() instead of opening the results. The window stays until
    // its owner destroys it.
    void setMatchTurn(const DrawPool &pool);
    bool isMatchTurn() const { return m_matchTurn; }
    // Starts the round of a match turn: the countdown, the first word, the sounds.
    void startRound();
    // The team and its score, in the top left corner, clear of the word.
    void setTeamNote(const QString &text, const QColor &colour);
    // A line for the players under the team's note, for a few seconds.
    void showNotice(const QString &text);
    // Comes up in the full-screen view of `screen` (before it is loaded).
    void startFullScreenOn(QScreen *screen);

signals:
    void roundOver();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addKeys(std::initializer_list<int> keys, void (GameWindow::*action)());
    void answerGuessed();
    void answerPassed();
    void togglePause();
    void toggleFullScreen();
    void toggleSound();
    void leaveFullScreenOrClose();
    void toggleAudience();
    void switchAudienceMode();

    // A match turn's "结束本轮？": true when the player ends the round.
    bool roundEndConfirmed();

    void showWord(const QString &word);
    void showCountdown(const QString &text, bool visible);
    void showPaused(bool paused);
    void showMuted();
    void soundAnswer(WordOutcome outcome);
    void gameEnded(GameSession::Ending ending);
    void showResults();
    // Ends the game at once, after telling the player why when `message` is
    // not empty.
    void endGame(const QString &message, int flags);

    // Puts the controls where the window or the full-screen view wants them.
    void layOut();
    void apply(const GameLayout &layout);
    void fitWordLabel(QLabel *label);

    QLabel *xianshibiaoqian;
    QLabel *daojishi;
    QLabel *zanting;
    QLabel *jingyin;
    QLabel *duiwu = nullptr;  // a match turn's team and score
    QLabel *tishi = nullptr;  // a match turn's notice
    AnswerButton *zhengquebtn;
    AnswerButton *tiaoguobtn;
    QTimer *shizhong1;
    PausableTimer *m_pausableTimer; // a pause keeps the part of the second played
    WordBankConnection *waibushujuku1;
    GameSession *m_session;
    AudienceScreen *m_audience;
    Sound &m_sound; // one for the run: switched off, it stays off for the next game

    bool m_matchTurn = false;
    bool m_roundOverSaid = false;
    int m_wordLargest = 200;
    QRect m_windowedGeometry; // where the window stood before the full-screen view
};

// Plays one game over `owner` and returns once the game window is gone.
void playGame(QWidget *owner);

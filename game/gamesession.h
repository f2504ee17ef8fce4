#pragma once

#include "game/roundhistory.h"
#include "game/unseenwords.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <optional>

class Clock;
class RandomGenerator;
class WordBankConnection;
enum class OpenOutcome;
struct GameState;

// One running game, without any window: the countdown in whole seconds, the
// word on screen, the counters and the history of the round. A view shows
// what it says and forwards the player's presses and keys to it; the view
// also owns the one-second timer and calls tick() from it, and stops that
// timer when countdownStopped() or pausedChanged(true) is emitted.
//
// The words come from the bank on `connection`, each drawn by `generator`
// reseeded from `clock`. A round shows no word twice until every word it may
// draw has been shown (see UnseenWords); by default it may draw every word of
// the bank. The session writes the game state as a game always
// has: `wordids` and `wordcount` at the start, `elapsed`, `answered` and
// `correct` as the game runs; it reads `gameminutes` once, at the start.
//
// Lifecycle: NotStarted -> start() -> Running <-> Paused -> Over. Once Over,
// nothing changes any more; ended() says why.
class GameSession final : public QObject
{
    Q_OBJECT
public:
    enum class Phase {
        NotStarted,
        Running,
        Paused,
        Over,
    };
    Q_ENUM(Phase)

    // Why a game is over.
    enum class Ending {
        TimeUp,       // the countdown ran out: the results follow
        BankMissing,  // the file is gone: the player was told, the program ends
        BankUnusable, // the bank could not be opened or read: failureMessage()
        BankEmpty,    // the bank has no word, or none is left
        Abandoned,    // the player closed the game before its end
    };
    Q_ENUM(Ending)

    GameSession(WordBankConnection &connection, GameState &state, const Clock &clock, RandomGenerator &generator,
                QObject *parent = nullptr);

    // The words the next round may draw and those shown before it; takes
    // effect at start(). By default every word of the bank, none shown.
    void setDrawPool(const DrawPool &pool) { m_pool = pool; }

    // Sets the game up: opens the bank with its existence check, loads every
    // ID, sets the countdown to gameminutes x 60 seconds (hidden), resets
    // `elapsed` to 1, the counters and the history, and draws the first word.
    // Returns true when the game runs; false when it is over already (ended()
    // has been emitted).
    bool start();

    // One second of the countdown. It becomes visible at the tick that finds
    // 10 seconds left; the tick that finds 0 ends the game (TimeUp). A
    // 1-minute game ends at its 61st tick. Does nothing unless running.
    void tick();

    // The word on screen was guessed or passed: counts it, emits
    // answerGiven() and draws the next word. Does nothing and returns false
    // unless running (paused, over, or not started).
    bool answer(bool guessed);

    // Pause holds the countdown and the word; answers do nothing while paused.
    // Resuming goes on with the same word and the same second.
    void pause();
    void resume();
    void togglePause();

    // The player left the game before its end; the counters keep their values.
    void abandon();

    Phase phase() const { return m_phase; }
    bool isRunning() const { return m_phase == Phase::Running; }
    bool isPaused() const { return m_phase == Phase::Paused; }
    bool isOver() const { return m_phase == Phase::Over; }

    qint32 secondsLeft() const { return m_secondsLeft; }
    // The countdown as it is shown: the seconds left in decimal.
    QString countdownText() const;
    bool countdownVisible() const { return m_countdownVisible; }
    // The word on screen; empty before the first draw and once a failure
    // ended the game.
    QString word() const { return m_word; }
    // Every word shown, in order: guessed, passed, or (the one on screen when
    // the game ended) unanswered.
    const RoundHistory &history() const { return m_history; }
    // The round's words as the results list them: the history, except that
    // the word left on screen is listed only when at least one second of the
    // countdown was played. A 0-minute game ends at its first tick with no
    // second played, so its results list no word it did not answer; the
    // words answered are always listed, as they are in the totals.
    RoundHistory recap() const;
    // The ID of every word shown in this round, in the order of history().
    const QList<qint32> &shownIds() const { return m_unseen.shownIds(); }
    // Why the game is over; nothing while it is not.
    std::optional<Ending> ending() const { return m_ending; }
    // With Ending::BankUnusable: what the player is told.
    QString failureMessage() const { return m_failureMessage; }

signals:
    // A new word is on screen.
    void wordShown(const QString &word);
    // The countdown at the start and after every tick that moved it on.
    void countdownChanged(const QString &text, bool visible);
    // The word on screen was answered (Guessed or Passed); the counters are
    // already counted and the next word is drawn right after.
    void answerGiven(WordOutcome outcome);
    void pausedChanged(bool paused);
    // The countdown stopped for good. Emitted before any message the game
    // shows and before ended(): the view stops its timer here.
    void countdownStopped();
    void ended(GameSession::Ending ending);

private:
    // Draws until a word is on screen; false when the game had to end.
    bool drawNextWord();
    // True when the bank stands open after `outcome`; otherwise the game is
    // over, missing or unusable.
    bool bankOpened(OpenOutcome outcome);
    // Loads the bank's IDs; false when the game is over because they could
    // not be read or there are none.
    bool loadIds();
    void showWord(const QString &word);
    void stopCountdown();
    void finish(Ending ending, const QString &failureMessage = {});

    WordBankConnection &m_connection;
    GameState &m_state;
    const Clock &m_clock;
    RandomGenerator &m_generator;

    Phase m_phase = Phase::NotStarted;
    qint32 m_minutes = 0;
    qint32 m_secondsLeft = 0;
    bool m_countdownVisible = false;
    QString m_word;
    RoundHistory m_history;
    DrawPool m_pool;
    UnseenWords m_unseen;
    std::optional<Ending> m_ending;
    QString m_failureMessage;
};

#pragma once

#include "match/match.h"
#include "platform/clock.h"
#include "platform/qtsound.h"
#include "game/draw.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AudienceScreen;
class GameWindow;
class QScreen;
class WordBankConnection;
struct ScoreboardInfo;

// Plays a team match turn after turn over the main window. Each turn: the
// game window with the get-ready screen over it (the team's name, "第N轮",
// the decks, "按 PageDown 开始" and the 3-2-1 count), then the round as the
// game plays it, with the team and its score in the corner; then "本轮回顾"
// to put a wrong press right; the round is committed and the match saved;
// then "比分" with the next team, the final standings or the tie-break.
// "结束比赛" ends the match and forgets its save; leaving a scoreboard with
// Esc leaves the match saved for "继续上次的比赛".
//
// A round played in the full-screen view is followed by the review, the
// scoreboard and the next game in the full-screen view of the same screen.
class MatchFlow final : public QObject
{
    Q_OBJECT
public:
    MatchFlow(const Match &match, const QString &savePath, QWidget *owner, const Clock &clock = systemClock(),
              RandomGenerator &generator = gameRandomGenerator(), Sound &sound = programSound());

    // Plays until the match is over or left; returns then.
    void run();

    const Match &match() const { return m_match; }
    // Why the match stopped without being over: a failure told to the player.
    bool stoppedByFailure() const { return m_failed; }

signals:
    // Each window of the match as it is about to be loaded: for a test.
    void windowLoading(QWidget *window);

private:
    enum class Choice { NextRound, TieBreak, End, Leave };

    // One turn: get ready, the round, the review, commit and save. False when
    // the match cannot go on (the bank is gone or has no word to draw).
    bool playTurn();
    bool refreshWords();
    RoundHistory review(const RoundHistory &played);
    Choice scoreboard();
    ScoreboardInfo scoreboardInfo() const;
    void save();
    QString teamNote(int team, int roundPoints) const;

    Match m_match;
    QString m_savePath;
    QWidget *m_owner;
    const Clock &m_clock;
    RandomGenerator &m_generator;
    Sound &m_sound;
    WordBankConnection *m_connection;
    AudienceScreen *m_audience; // the room's view on a second screen, kept up between rounds
    bool m_fullScreen = false;
    QPointer<QScreen> m_screen;
    bool m_failed = false;
};

// The team match from the main window: the set-up, then the match. The length
// of a round starts at `minutes` when the main window has one.
void playMatch(QWidget *owner, std::optional<qint32> minutes);

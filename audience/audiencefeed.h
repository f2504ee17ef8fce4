#pragma once

#include "audience/audiencemode.h"
#include "game/gamesession.h"
#include "game/roundhistory.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class Clock;

// What the audience view shows at one moment, as plain texts. An empty text
// is not shown.
struct AudienceScene
{
    // The large line: the word (显示词语), the countdown in minutes and
    // seconds (隐藏词语), or "暂停" while the game is paused.
    QString main;
    // 隐藏词语: the countdown's last ten seconds, in red as the game shows them.
    bool mainUrgent = false;
    // 显示词语: the countdown in seconds for its last ten seconds, as the
    // game shows it.
    QString countdown;
    // 隐藏词语: the word's number of characters, "4个字".
    QString characters;
    // 隐藏词语, for one second after an answer: "✓ 苹果" or "✗ 苹果".
    QString flash;
    bool flashGuessed = false;
    // In a match: the team playing, its colour (0xRRGGBB) and its score.
    QString team;
    quint32 teamColour = 0;
    QString score;
    // A board in place of all of the above: the results of a round, a
    // match's review or scoreboard.
    QString boardTitle;
    QStringList boardLines;

    bool showsBoard() const { return !boardTitle.isEmpty() || !boardLines.isEmpty(); }
    // Every text of the scene, for whoever must check what the room reads.
    QStringList texts() const;
    bool operator==(const AudienceScene &other) const = default;
};

// The countdown as 隐藏词语 shows it: minutes and seconds, "1:05", "0:09".
QString minutesAndSeconds(qint32 seconds);
// "4个字".
QString characterCountText(const QString &word);
// "✓ 苹果" for a word guessed, "✗ 苹果" for one passed.
QString answerFlashText(const QString &word, WordOutcome outcome);
// "12分".
QString scoreText(int score);

// Works out the audience's scene from a running game: it follows the
// signals of a GameSession and shows each answer for one second of `clock`.
// The results of a game whose time ran out become a board of their own; a
// match shows its team and its boards through it. Emits changed() whenever
// the scene may have changed.
class AudienceFeed final : public QObject
{
    Q_OBJECT
public:
    explicit AudienceFeed(const Clock &clock, QObject *parent = nullptr);

    // The game to follow, or none. A new game clears the board and the flash;
    // a game that goes away leaves its board.
    void follow(const GameSession *session);
    const GameSession *session() const { return m_session; }

    void setMode(AudienceMode mode);
    AudienceMode mode() const { return m_mode; }

    // The team playing and its score, shown above the game until cleared.
    void showTeam(const QString &name, quint32 colour, int score);
    void clearTeam();
    // A title and lines in place of the game, until the next game or clearBoard().
    void showBoard(const QString &title, const QStringList &lines);
    void clearBoard();

    // Ends the flash of an answer once its second is over. The view calls it
    // often while a flash shows.
    void tick();
    bool flashing() const { return !m_flashWord.isEmpty(); }
    // Milliseconds of the clock until the flash ends; 0 when none shows.
    int flashRemaining() const;

    AudienceScene scene() const;

signals:
    void changed();

private:
    void answered(WordOutcome outcome);
    void stopped();
    void ended(GameSession::Ending ending);
    void showResults();
    void clearFlash();
    void letGo();

    const Clock &m_clock;
    const GameSession *m_session = nullptr;
    QList<QMetaObject::Connection> m_connections;
    AudienceMode m_mode = AudienceMode::HideWord;

    QString m_flashWord;
    WordOutcome m_flashOutcome = WordOutcome::Unanswered;
    quint32 m_flashStarted = 0;

    QString m_team;
    quint32 m_teamColour = 0;
    int m_score = 0;
    QString m_boardTitle;
    QStringList m_boardLines;
};

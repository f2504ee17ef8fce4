#include "audience/audiencefeed.h"

#include "game/results.h"
#include "platform/clock.h"
#include "platform/conversions.h"

namespace {

// How long an answer shows, in milliseconds of the clock.
constexpr quint32 flashLength = 1000;

} // namespace

QStringList AudienceScene::texts() const
{
    QStringList all{main, countdown, characters, flash, team, score, boardTitle};
    all += boardLines;
    all.removeAll(QString());
    return all;
}

QString minutesAndSeconds(qint32 seconds)
{
    const qint32 shown = qMax(0, seconds);
    return integerToText(shown / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(shown % 60, 2, 10, QLatin1Char('0'));
}

QString characterCountText(const QString &word)
{
    return integerToText(qint32(characterCount(word))) + QStringLiteral("个字");
}

QString answerFlashText(const QString &word, WordOutcome outcome)
{
    return (outcome == WordOutcome::Guessed ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + word;
}

QString scoreText(int score)
{
    return integerToText(score) + QStringLiteral("分");
}

AudienceFeed::AudienceFeed(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

void AudienceFeed::follow(const GameSession *session)
{
    letGo();
    m_session = session;
    m_flashWord.clear();
    if (session) {
        // A new game: whatever stood on the board belongs to the one before.
        m_boardTitle.clear();
        m_boardLines.clear();
        auto changedNow = [this] { emit changed(); };
        m_connections = {
            connect(session, &GameSession::wordShown, this, changedNow),
            connect(session, &GameSession::countdownChanged, this,
                    [this] {
                        // The second that moved the countdown on may end a flash too.
                        tick();
                        emit changed();
                    }),
            connect(session, &GameSession::pausedChanged, this, changedNow),
            connect(session, &GameSession::countdownStopped, this, &AudienceFeed::stopped),
            connect(session, &GameSession::answerGiven, this, &AudienceFeed::answered),
            connect(session, &GameSession::ended, this, &AudienceFeed::ended),
            // The board a game left, its results, stays once its window is gone.
            connect(session, &QObject::destroyed, this,
                    [this] {
                        letGo();
                        emit changed();
                    }),
        };
    }
    emit changed();
}

void AudienceFeed::letGo()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_session = nullptr;
}

void AudienceFeed::setMode(AudienceMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit changed();
}

void AudienceFeed::showTeam(const QString &name, quint32 colour, int score)
{
    m_team = name;
    m_teamColour = colour & 0xffffffu;
    m_score = score;
    emit changed();
}

void AudienceFeed::clearTeam()
{
    m_team.clear();
    emit changed();
}

void AudienceFeed::showBoard(const QString &title, const QStringList &lines)
{
    m_boardTitle = title;
    m_boardLines = lines;
    emit changed();
}

void AudienceFeed::clearBoard()
{
    m_boardTitle.clear();
    m_boardLines.clear();
    emit changed();
}

void AudienceFeed::tick()
{
    if (flashing() && m_clock.tickCount() - m_flashStarted >= flashLength)
        clearFlash();
}

int AudienceFeed::flashRemaining() const
{
    const quint32 passed = m_clock.tickCount() - m_flashStarted;
    return flashing() && passed < flashLength ? int(flashLength - passed) : 0;
}

void AudienceFeed::answered(WordOutcome outcome)
{
    // The session has counted the answer on the last word of its history
    // and draws the next one right after.
    if (!m_session || m_session->history().isEmpty())
        return;
    m_flashWord = m_session->history().last().word;
    m_flashOutcome = outcome;
    m_flashStarted = m_clock.tickCount();
    emit changed();
}

void AudienceFeed::stopped()
{
    m_flashWord.clear();
    // The countdown ran out. The results window opens right after this,
    // before the game says why it ended: the room gets the results first.
    if (m_session && m_session->secondsLeft() <= 0 && !m_session->history().isEmpty())
        showResults();
    emit changed();
}

void AudienceFeed::ended(GameSession::Ending ending)
{
    m_flashWord.clear();
    if (ending == GameSession::Ending::TimeUp) {
        showResults();
    } else {
        // A game ended by a failure or left by the player has no results.
        m_boardTitle.clear();
        m_boardLines.clear();
    }
    emit changed();
}

void AudienceFeed::showResults()
{
    if (!m_session)
        return;
    qint32 answered = 0;
    qint32 correct = 0;
    for (const ShownWord &shown : m_session->history()) {
        if (shown.outcome != WordOutcome::Unanswered)
            ++answered;
        if (shown.outcome == WordOutcome::Guessed)
            ++correct;
    }
    m_boardTitle = QStringLiteral("结果");
    m_boardLines = {answeredText(answered), correctText(correct), hitRateText(correct, answered)};
}

void AudienceFeed::clearFlash()
{
    m_flashWord.clear();
    emit changed();
}

AudienceScene AudienceFeed::scene() const
{
    AudienceScene scene;
    if (m_mode == AudienceMode::Off)
        return scene;
    if (!m_boardTitle.isEmpty() || !m_boardLines.isEmpty()) {
        scene.boardTitle = m_boardTitle;
        scene.boardLines = m_boardLines;
        return scene;
    }
    if (!m_team.isEmpty()) {
        scene.team = m_team;
        scene.teamColour = m_teamColour;
        scene.score = scoreText(m_score);
    }
    if (!m_session || m_session->phase() == GameSession::Phase::NotStarted)
        return scene;
    // A game ended by a failure has no word left to show.
    const auto ending = m_session->ending();
    if (ending && *ending != GameSession::Ending::TimeUp)
        return scene;

    const QString word = m_session->word();
    if (m_mode == AudienceMode::ShowWord) {
        scene.main = m_session->isPaused() ? QStringLiteral("暂停") : word;
        if (m_session->countdownVisible())
            scene.countdown = m_session->countdownText();
        return scene;
    }
    scene.main = m_session->isPaused() ? QStringLiteral("暂停") : minutesAndSeconds(m_session->secondsLeft());
    scene.mainUrgent = !m_session->isPaused() && m_session->countdownVisible();
    if (!word.isEmpty())
        scene.characters = characterCountText(word);
    if (flashing()) {
        scene.flash = answerFlashText(m_flashWord, m_flashOutcome);
        scene.flashGuessed = m_flashOutcome == WordOutcome::Guessed;
    }
    return scene;
}

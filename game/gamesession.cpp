#include "game/gamesession.h"

#include "app/gamestate.h"
#include "game/countdown.h"
#include "game/draw.h"
#include "game/wordidwalk.h"
#include "platform/conversions.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

GameSession::GameSession(WordBankConnection &connection, GameState &state, const Clock &clock,
                         RandomGenerator &generator, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_state(state)
    , m_clock(clock)
    , m_generator(generator)
{
}

bool GameSession::start()
{
    if (m_phase != Phase::NotStarted)
        return !isOver();
    // The set-up, its first draw included, waits once at most for a bank
    // that another program holds.
    const OneWait oneWait(m_connection);
    m_unseen = UnseenWords(m_pool);
    if (!bankOpened(openWithCheck(m_connection, [this] { stopCountdown(); })) || !loadIds())
        return false;

    m_minutes = m_state.gameminutes;
    m_secondsLeft = countdownSeconds(m_minutes, 0);
    m_countdownVisible = false;
    m_state.elapsed = 1;
    m_state.answered = 0;
    m_state.correct = 0;
    m_history.clear();
    m_phase = Phase::Running;
    emit countdownChanged(countdownText(), m_countdownVisible);
    return drawNextWord();
}

void GameSession::tick()
{
    if (m_phase != Phase::Running)
        return;
    if (m_secondsLeft == 10)
        m_countdownVisible = true;
    if (m_secondsLeft > 0) {
        // Worked out from the second counter, not counted down, so that a
        // tick can never be counted twice.
        m_secondsLeft = countdownSeconds(m_minutes, m_state.elapsed);
        m_state.elapsed += 1;
        emit countdownChanged(countdownText(), m_countdownVisible);
        return;
    }
    finish(Ending::TimeUp);
}

bool GameSession::answer(bool guessed)
{
    if (m_phase != Phase::Running)
        return false;
    m_state.answered += 1;
    if (guessed)
        m_state.correct += 1;
    const WordOutcome outcome = guessed ? WordOutcome::Guessed : WordOutcome::Passed;
    if (!m_history.isEmpty())
        m_history.last().outcome = outcome;
    emit answerGiven(outcome);
    drawNextWord();
    return true;
}

void GameSession::pause()
{
    if (m_phase != Phase::Running)
        return;
    m_phase = Phase::Paused;
    emit pausedChanged(true);
}

void GameSession::resume()
{
    if (m_phase != Phase::Paused)
        return;
    m_phase = Phase::Running;
    emit pausedChanged(false);
}

void GameSession::togglePause()
{
    if (isPaused())
        resume();
    else
        pause();
}

void GameSession::abandon()
{
    finish(Ending::Abandoned);
}

RoundHistory GameSession::recap() const
{
    RoundHistory words = m_history;
    // `elapsed` starts at 1 and moves on with every second the countdown plays.
    const bool secondPlayed = m_state.elapsed > 1;
    if (!secondPlayed && !words.isEmpty() && words.last().outcome == WordOutcome::Unanswered)
        words.removeLast();
    return words;
}

QString GameSession::countdownText() const
{
    return integerToText(m_secondsLeft);
}

bool GameSession::drawNextWord()
{
    // Another copy of the program may delete words during the game. A drawn
    // ID without its row sends the game back to the bank for its IDs; a bank
    // whose IDs never find their rows is not read for ever.
    constexpr int reloadsAllowed = 3;
    // All of it waits once at most for a bank that another program holds.
    const OneWait oneWait(m_connection);
    for (int reloads = 0;; ++reloads) {
        const qint32 id = m_unseen.pick(m_generator, m_clock);
        const DrawnWord drawn = readDrawnWord(m_connection, id, [this] { stopCountdown(); });
        if (!bankOpened(drawn.outcome))
            return false;
        if (drawn.found) {
            m_unseen.markShown(id);
            showWord(drawn.word);
            return true;
        }
        if (reloads == reloadsAllowed) {
            finish(Ending::BankUnusable, QStringLiteral("词库无法打开：词库中的词语无法读取"));
            return false;
        }
        if (!loadIds())
            return false;
    }
}

bool GameSession::bankOpened(OpenOutcome outcome)
{
    switch (outcome) {
    case OpenOutcome::ProgramEnded:
        finish(Ending::BankMissing);
        return false;
    case OpenOutcome::Failed:
        finish(Ending::BankUnusable, openFailureMessage(m_connection));
        return false;
    case OpenOutcome::Opened:
        break;
    }
    return true;
}

bool GameSession::loadIds()
{
    if (!loadWordIds(m_connection, m_state)) {
        finish(Ending::BankUnusable, openFailureMessage(m_connection));
        return false;
    }
    m_unseen.setBankIds(m_state.wordids, m_state.wordcount);
    if (m_state.wordcount == 0 || m_unseen.isEmpty()) {
        finish(Ending::BankEmpty);
        return false;
    }
    return true;
}

void GameSession::showWord(const QString &word)
{
    m_word = word;
    m_history.append({word, WordOutcome::Unanswered});
    emit wordShown(word);
}

void GameSession::stopCountdown()
{
    if (m_phase == Phase::Over)
        return;
    m_phase = Phase::Over;
    emit countdownStopped();
}

void GameSession::finish(Ending ending, const QString &failureMessage)
{
    if (m_ending)
        return;
    stopCountdown();
    m_ending = ending;
    m_failureMessage = failureMessage;
    // A failed draw leaves no word on screen: the last one is not the drawn one.
    if (ending != Ending::TimeUp && ending != Ending::Abandoned)
        m_word.clear();
    emit ended(ending);
}

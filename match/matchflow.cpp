/*
 * Drives a match through a chain of modal windows. run() alternates turns and scoreboards. Each
 * turn rereads the word ids from the bank, shows the game window with a GetReadyView over it, lets
 * the player review the round, then commits and saves it. Each window is loaded with loadModally,
 * and its signals write into locals captured by reference, which are read once the load returns.
 * One AudienceScreen serves the whole flow, and each step pushes its board to it; full-screen
 * state and screen pass from window to window through m_fullScreen and m_screen.
 */
#include "match/matchflow.h"

#include "app/gamestate.h"
#include "audience/audiencescreen.h"
#include "audience/matchboards.h"
#include "game/fullscreenmemory.h"
#include "game/gamewindow.h"
#include "match/deckwords.h"
#include "match/getreadyview.h"
#include "match/matchsave.h"
#include "match/matchsetupwindow.h"
#include "match/matchviewdata.h"
#include "match/roundreviewwindow.h"
#include "match/scoreboardwindow.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/windows.h"
#include "wordbank/wordbankconnection.h"
#include "wordbank/wordbankfile.h"

#include <QDir>
#include <QScreen>

namespace {

QColor colourOf(quint32 rgb)
{
    // Team colours are kept as 24-bit RGB; the alpha byte is forced opaque, so 0x3366cc becomes
    // 0xff3366cc.
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

TeamBadge badgeOf(const Team &team)
{
    return {team.name, colourOf(team.colour)};
}

QString caption()
{
    return QStringLiteral("提示");
}

} // namespace

MatchFlow::MatchFlow(const Match &match, const QString &savePath, QWidget *owner, const Clock &clock,
                     RandomGenerator &generator, Sound &sound)
    : m_match(match)
    , m_savePath(savePath)
    , m_owner(owner)
    , m_clock(clock)
    , m_generator(generator)
    , m_sound(sound)
{
    // Owned by the flow through the QObject parent, so one connection object serves every turn's
    // refreshWords().
    m_connection = new WordBankConnection(this);
    // Its window stands over the owner; it goes with the match.
    m_audience = new AudienceScreen(owner, clock);
    m_audience->setParent(this);
    // After a game that ended full screen, the match starts full screen there.
    m_screen = rememberedFullScreen();
    // A null remembered screen means the match starts windowed.
    m_fullScreen = m_screen != nullptr;
}

void MatchFlow::run()
{
    m_audience->showRemembered();
    // A match taken up again shows where it stands first.
    bool boardFirst = !m_match.rounds().isEmpty() || m_match.stage() != Match::Stage::Playing;
    // Each pass plays one turn, unless the board must come first, then shows the scoreboard; only
    // End, Leave or a failed turn leave the loop.
    for (;;) {
        if (!boardFirst) {
            if (!playTurn()) {
                m_failed = true;
                return;
            }
        }
        boardFirst = false;
        switch (scoreboard()) {
        case Choice::NextRound:
            // Choosing next round when no turn is to be played (Tied or Finished) shows the board
            // again instead of calling playTurn().
            if (m_match.stage() != Match::Stage::Playing)
                boardFirst = true;
            break;
        case Choice::TieBreak:
            // The tie-break turns join the schedule and are saved at once, so the next pass plays
            // the first tie-break turn.
            m_match.playTieBreak();
            save();
            break;
        case Choice::End:
            m_match.end();
            // Ending forgets the save, so the match cannot be taken up again.
            matchsave::remove(m_savePath);
            return;
        case Choice::Leave:
            // Played out, nothing is left to go on with; otherwise the save
            // waits for "继续上次的比赛".
            if (m_match.isFinished())
                matchsave::remove(m_savePath);
            return;
        }
    }
}

bool MatchFlow::refreshWords()
{
    // The bank is reopened before every turn; ProgramEnded stops the match without a further
    // message.
    const OpenOutcome opened = openWithCheck(*m_connection);
    if (opened == OpenOutcome::ProgramEnded)
        return false;
    QList<qint64> deckIds;
    for (const MatchDeck &deck : m_match.settings().decks)
        deckIds.append(deck.id);
    // A failed open and a failed query end in the same stop message, built from the connection.
    const std::optional<QList<qint32>> ids = opened == OpenOutcome::Opened
        ? deckwords::wordIds(*m_connection, deckIds, m_match.settings().difficulty)
        : std::nullopt;
    if (!ids) {
        shell().messageBox(openFailureMessage(*m_connection), Shell::StopIcon, caption());
        return false;
    }
    // An empty id list is not a bank failure, but it still stops the match with its own message.
    if (ids->isEmpty()) {
        shell().messageBox(QStringLiteral("所选的词组和难度中没有词语了。比赛已保存，可以在“组队比赛”中继续。"),
                           Shell::InformationIcon, caption());
        return false;
    }
    // The flag passed is true only when neither decks nor a difficulty narrow the draw.
    m_match.words().setCandidates(*ids, deckIds.isEmpty() && m_match.settings().difficulty == Difficulty::None);
    return true;
}

QString MatchFlow::teamNote(int team, int roundPoints) const
{
    // Committed total plus the round in progress: a total of 12 with 3 this round shows 15.
    return QStringLiteral("%1  %2分").arg(m_match.team(team).name).arg(m_match.totals().at(team) + roundPoints);
}

bool MatchFlow::playTurn()
{
    if (!refreshWords())
        return false;
    const int team = m_match.currentTeam();
    const MatchSettings &settings = m_match.settings();

    GameState &state = gameState();
    // The match's round length replaces the main window's in the shared game state for this game
    // only; it is restored after the modal load, whether or not the round finished.
    const qint32 mainWindowMinutes = state.gameminutes;
    state.gameminutes = settings.minutes;

    auto *game = new GameWindow(m_owner, m_clock, m_generator, m_sound);
    game->setMatchTurn(m_match.words().pool());
    game->setTeamNote(teamNote(team, 0), colourOf(m_match.team(team).colour));
    if (m_fullScreen)
        game->startFullScreenOn(m_screen);

    GetReadyInfo info;
    info.team = badgeOf(m_match.team(team));
    info.round = m_match.currentRound();
    for (const MatchDeck &deck : settings.decks)
        info.decks.append(deck.name);
    info.difficulty = settings.difficultyName();
    // A child of the game window; the round starts only once the count is over and the view has
    // been hidden and scheduled for deletion.
    auto *ready = new GetReadyView(info, game);
    game->useAudience(m_audience);
    showTeamOn(*m_audience, info.team, m_match.totals().at(team));
    showBoardOn(*m_audience, getReadyBoard(info));
    connect(ready, &GetReadyView::roundMayBegin, game, [this, game, ready] {
        m_audience->clearBoard();
        ready->hide();
        ready->deleteLater();
        game->setFocus(Qt::OtherFocusReason);
        game->startRound();
    });

    const GameSession &session = game->session();
    connect(&session, &GameSession::wordShown, game, [this, game] {
        // The match keeps count of its words as they come.
        const QList<qint32> &shown = game->session().shownIds();
        // Only the newest shown id is passed each time; a true result means the draw started over,
        // which the game announces.
        if (!shown.isEmpty() && m_match.words().markShown(shown.last()))
            game->showNotice(QStringLiteral("词语已用完一轮，重新开始"));
    });
    connect(&session, &GameSession::answerGiven, game, [this, game, team] {
        // Points are recomputed from the whole history on every answer, so the corner note and the
        // audience show the running total.
        const int points = Match::points(game->session().history(), m_match.settings().skipPenalty);
        game->setTeamNote(teamNote(team, points), colourOf(m_match.team(team).colour));
        showTeamOn(*m_audience, badgeOf(m_match.team(team)), m_match.totals().at(team) + points);
    });
    bool over = false;
    RoundHistory played;
    // over and played are locals captured by reference and read after loadModally returns. The
    // full-screen state and screen are taken before the window is destroyed, so the review and
    // scoreboard open the same way.
    connect(game, &GameWindow::roundOver, this, [&, game] {
        over = true;
        played = game->session().recap();
        m_fullScreen = game->isFullScreen();
        m_screen = game->screen();
        game->destroyWindow();
    });
    emit windowLoading(game);
    loadModally(game);
    state.gameminutes = mainWindowMinutes;
    if (!over)
        return false; // the game told the player why

    // The reviewed history is committed, then saved, so a match left later resumes after this
    // round.
    m_match.commitRound(review(played));
    save();
    return true;
}

RoundHistory MatchFlow::review(const RoundHistory &played)
{
    RoundReviewInfo info;
    info.team = badgeOf(m_match.team(m_match.currentTeam()));
    info.round = m_match.currentRound();
    info.words = played;
    info.skipPenalty = m_match.settings().skipPenalty;
    auto *window = new RoundReviewWindow(info, m_owner);
    if (m_fullScreen)
        window->setFullScreenOn(m_screen);
    // Starts as the round as played, so closing the review without confirming commits it
    // uncorrected.
    RoundHistory words = played;
    connect(window, &RoundReviewWindow::confirmed, this, [&words](const RoundHistory &confirmed) { words = confirmed; });
    // The room sees the review, and every press put right in it.
    showBoardOn(*m_audience, reviewBoard(info));
    // info is captured by value and copied each time with only the words replaced, so the audience
    // board follows each correction.
    connect(window, &RoundReviewWindow::pointsChanged, this, [this, info, window] {
        RoundReviewInfo now = info;
        now.words = window->words();
        showBoardOn(*m_audience, reviewBoard(now));
    });
    emit windowLoading(window);
    loadModally(window);
    return words;
}

ScoreboardInfo MatchFlow::scoreboardInfo() const
{
    ScoreboardInfo info;
    for (int team = 0; team < m_match.teamCount(); ++team)
        info.teams.append({badgeOf(m_match.team(team)), m_match.roundPoints(team)});
    info.roundsPerTeam = m_match.settings().roundsPerTeam;
    // -1 when no turn is to be played.
    info.nextTeam = m_match.stage() == Match::Stage::Playing ? m_match.currentTeam() : -1;
    // An early end counts here as well as a set tie-break.
    info.tieBreakPlayed = !m_match.tieBreakTeams().isEmpty() || m_match.endedEarly();
    return info;
}

MatchFlow::Choice MatchFlow::scoreboard()
{
    showBoardOn(*m_audience, scoreboardBoard(scoreboardInfo()));
    auto *window = new ScoreboardWindow(scoreboardInfo(), m_owner);
    if (m_fullScreen)
        window->setFullScreenOn(m_screen);
    // Leave is the default: closing without any of the three choices, for example with Esc, counts
    // as leaving.
    Choice choice = Choice::Leave;
    connect(window, &ScoreboardWindow::nextRoundChosen, this, [&choice] { choice = Choice::NextRound; });
    connect(window, &ScoreboardWindow::tieBreakChosen, this, [&choice] { choice = Choice::TieBreak; });
    connect(window, &ScoreboardWindow::endMatchChosen, this, [&choice] { choice = Choice::End; });
    emit windowLoading(window);
    loadModally(window);
    return choice;
}

void MatchFlow::save()
{
    QString error;
    // A failed save is reported, but the match goes on.
    if (!matchsave::save(m_match, m_savePath, &error))
        shell().messageBox(QStringLiteral("比赛无法保存到“%1”：%2").arg(QDir::toNativeSeparators(m_savePath), error),
                           Shell::StopIcon, caption());
}

void playMatch(QWidget *owner, std::optional<qint32> minutes)
{
    const QString savePath = matchsave::defaultPath();
    // The choices of the last match, kept with the program's other settings.
    const std::unique_ptr<QSettings> settings = programSettings();
    auto *setup = new MatchSetupWindow(owner, *settings, minutes, savePath);
    std::optional<Match> chosen;
    QObject::connect(setup, &MatchSetupWindow::matchChosen, [&chosen](const Match &match) { chosen = match; });
    loadModally(setup);
    // Closing the set-up without choosing a match returns without starting one; the flow then runs
    // with the default clock, generator and sound.
    if (!chosen)
        return;
    MatchFlow flow(*chosen, savePath, owner);
    flow.run();
}

/*
 * Turns the match's ready, review and scoreboard information into a board (a title and lines) for
 * the audience view. It also passes a board, or a team's name, colour and score, on to an
 * AudienceScreen.
 */
#include "audience/matchboards.h"

#include "audience/audiencefeed.h"
#include "audience/audiencescreen.h"
#include "match/roundtally.h"
#include "match/scoreboardrows.h"

#include <numeric>

namespace {

QString teamAndRound(const TeamBadge &team, int round)
{
    // A team named 红队 in round 2 gives "红队 第2轮".
    return team.name + QStringLiteral(" 第%1轮").arg(round);
}

QString outcomeMark(WordOutcome outcome)
{
    switch (outcome) {
    case WordOutcome::Guessed:
        return QStringLiteral("✓ ");
    case WordOutcome::Passed:
        return QStringLiteral("✗ ");
    case WordOutcome::Unanswered:
        return QStringLiteral("○ ");
    }
    // A value outside the listed outcomes gets the unanswered mark.
    return QStringLiteral("○ ");
}

} // namespace

AudienceBoard getReadyBoard(const GetReadyInfo &info)
{
    // With decks 动物 and 食物 and difficulty 难, the line is "动物、食物 · 难"; no decks reads 全部, and a
    // difficulty of 全部 adds nothing.
    QString decks = info.decks.isEmpty() ? QStringLiteral("全部") : info.decks.join(QStringLiteral("、"));
    if (!info.difficulty.isEmpty() && info.difficulty != QStringLiteral("全部"))
        decks += QStringLiteral(" · ") + info.difficulty;
    return {teamAndRound(info.team, info.round), {decks, QStringLiteral("准备")}};
}

AudienceBoard reviewBoard(const RoundReviewInfo &info)
{
    AudienceBoard board{teamAndRound(info.team, info.round), {}};
    for (const ShownWord &shown : info.words)
        board.lines.append(outcomeMark(shown.outcome) + shown.word);
    board.lines.append(QStringLiteral("本轮得分：%1").arg(roundPoints(info.words, info.skipPenalty)));
    return board;
}

AudienceBoard scoreboardBoard(const ScoreboardInfo &info)
{
    QList<int> totals;
    for (const TeamScore &score : info.teams)
        totals.append(std::accumulate(score.rounds.begin(), score.rounds.end(), 0));
    const Standings standings = standingsOf(totals);
    AudienceBoard board;
    // A negative next team marks the match as over.
    const bool final = info.nextTeam < 0;
    if (!final)
        board.title = QStringLiteral("比分");
    else if (standings.tied() || info.teams.isEmpty())
        board.title = QStringLiteral("平局");
    else
        board.title = QStringLiteral("获胜：") + info.teams[standings.leaders.first()].team.name;
    for (int team : standings.order) {
        // Leaders are starred; every other team shows its place from the standings.
        const QString mark = standings.leaders.contains(team) ? QStringLiteral("★") : QString::number(standings.places[team]);
        board.lines.append(mark + QLatin1Char(' ') + info.teams[team].team.name + QStringLiteral("  ")
                           + scoreText(totals[team]));
    }
    // An index past the end of the teams adds no next-round line.
    if (!final && info.nextTeam < info.teams.size())
        board.lines.append(QStringLiteral("下一轮：") + info.teams[info.nextTeam].team.name);
    return board;
}

void showBoardOn(AudienceScreen &audience, const AudienceBoard &board)
{
    audience.showBoard(board.title, board.lines);
}

void showTeamOn(AudienceScreen &audience, const TeamBadge &team, int score)
{
    // The mask keeps the red, green and blue bytes of the QRgb and drops its alpha.
    audience.showTeam(team.name, team.colour.rgb() & 0xffffffu, score);
}

/*
 * Puts the match's rules on top of its settings. The settings check themselves, and a saved record
 * is checked against the schedule before it becomes a match. stage(), currentTeam() and
 * currentRound() are all worked out from how many rounds have been committed against schedule().
 * commitRound() and playTieBreak() therefore only append a round or set the tie-break teams, and
 * the rest follows. Points are recomputed from the stored word histories each time totals or
 * leaders are asked for; nothing is cached.
 */
#include "match/match.h"

#include <algorithm>

QString MatchSettings::decksText() const
{
    // An empty deck list returns the same text difficultyName() uses for Difficulty::None, instead
    // of an empty join.
    if (decks.isEmpty())
        return QStringLiteral("全部");
    QStringList names;
    for (const MatchDeck &deck : decks)
        names.append(deck.name);
    return names.join(QStringLiteral("、"));
}

QString MatchSettings::difficultyName() const
{
    return difficulty == Difficulty::None ? QStringLiteral("全部") : difficultyText(difficulty);
}

QString MatchSettings::problem() const
{
    // Checks run in a fixed order and only the first problem found is returned; an empty string
    // means the settings hold together.
    if (teams.size() < teams::fewest || teams.size() > teams::most)
        return QStringLiteral("一场比赛要有%1到%2个队。").arg(teams::fewest).arg(teams::most);
    QStringList names;
    for (const Team &team : teams)
        names.append(team.name);
    const QString nameProblem = teams::namesProblem(names);
    if (!nameProblem.isEmpty())
        return nameProblem;
    if (minutes < shortestMinutes || minutes > longestMinutes)
        return QStringLiteral("每轮时间要在%1到%2分钟之间。").arg(shortestMinutes).arg(longestMinutes);
    if (roundsPerTeam < fewestRounds || roundsPerTeam > mostRounds)
        return QStringLiteral("每队轮数要在%1到%2轮之间。").arg(fewestRounds).arg(mostRounds);
    return {};
}

Match::Match(const MatchSettings &settings)
    : m_settings(settings)
{
}

std::optional<Match> Match::fromRecord(const MatchRecord &record, QString *why)
{
    // The reason is written only when a why pointer is given, so callers may pass null.
    const auto fail = [why](const QString &reason) -> std::optional<Match> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QString problem = record.settings.problem();
    if (!problem.isEmpty())
        return fail(problem);
    Match match(record.settings);
    // For example, 3 teams × 2 rounds gives 6: recorded rounds 0–5 must be main rounds and any
    // from 6 on must be tie-break rounds.
    const qsizetype mainTurns = qsizetype(match.teamCount()) * record.settings.roundsPerTeam;
    if (!record.tieBreakTeams.isEmpty()) {
        // A tie-break can only exist once every main turn is recorded and needs at least two
        // teams; 5 recorded rounds out of 6 main turns is rejected.
        if (record.rounds.size() < mainTurns || record.tieBreakTeams.size() < 2)
            return fail(QStringLiteral("加赛的队不对"));
        for (int team : record.tieBreakTeams) {
            if (team < 0 || team >= match.teamCount())
                return fail(QStringLiteral("加赛的队不对"));
        }
        // Set before schedule() is called, so the schedule includes the tie-break turns the
        // recorded rounds are checked against.
        match.m_tieBreakTeams = record.tieBreakTeams;
    }
    const QList<int> turns = match.schedule();
    if (record.rounds.size() > turns.size())
        return fail(QStringLiteral("已赛的轮数太多"));
    for (qsizetype i = 0; i < record.rounds.size(); ++i) {
        const PlayedRound &round = record.rounds.at(i);
        // With teams 0 and 1 playing one round each, the schedule is 0,1: recorded round 1 must be
        // team 1 and not marked tie-break.
        if (round.team != turns.at(i) || round.tieBreak != (i >= mainTurns))
            return fail(QStringLiteral("第%1个已赛轮次不合顺序").arg(i + 1));
    }
    match.m_rounds = record.rounds;
    match.m_ended = record.ended;
    match.m_words.setUsed(record.usedWordIds);
    return match;
}

MatchRecord Match::record() const
{
    return {m_settings, m_rounds, m_tieBreakTeams, m_ended, m_words.used()};
}

QList<int> Match::schedule() const
{
    QList<int> turns;
    turns.reserve(qsizetype(teamCount()) * m_settings.roundsPerTeam + m_tieBreakTeams.size());
    // Teams play in index order, round after round, then each tie-break team once; 3 teams, 2
    // rounds, tie-break 0 and 2 gives 0,1,2,0,1,2,0,2.
    for (int round = 0; round < m_settings.roundsPerTeam; ++round) {
        for (int team = 0; team < teamCount(); ++team)
            turns.append(team);
    }
    turns.append(m_tieBreakTeams);
    return turns;
}

Match::Stage Match::stage() const
{
    // An early end wins over everything, so the match is Finished even with turns left in the
    // schedule.
    if (m_ended)
        return Stage::Finished;
    if (m_rounds.size() < schedule().size())
        return Stage::Playing;
    // A tie counts only while no tie-break is set; once its turns are played, a remaining tie
    // falls through to Finished.
    if (m_tieBreakTeams.isEmpty() && leaders().size() > 1)
        return Stage::Tied;
    return Stage::Finished;
}

int Match::currentTeam() const
{
    const QList<int> turns = schedule();
    if (turns.isEmpty())
        return 0;
    // Clamped to the last scheduled turn, so once all are played it reports the last team that
    // played.
    return turns.at(std::min(m_rounds.size(), turns.size() - 1));
}

int Match::currentRound() const
{
    const qsizetype turn = std::min(m_rounds.size(), schedule().size() - 1);
    const qsizetype mainTurns = qsizetype(teamCount()) * m_settings.roundsPerTeam;
    if (turn >= mainTurns)
        return m_settings.roundsPerTeam + 1;
    // The turn index over the team count gives the round from 0; with 3 teams, turn 4 is round 2.
    return int(turn / teamCount()) + 1;
}

bool Match::currentIsTieBreak() const
{
    // Follows from currentRound() returning roundsPerTeam + 1 for every tie-break turn.
    return currentRound() > m_settings.roundsPerTeam;
}

int Match::roundColumns() const
{
    return m_settings.roundsPerTeam + (m_tieBreakTeams.isEmpty() ? 0 : 1);
}

bool Match::commitRound(const RoundHistory &words)
{
    if (stage() != Stage::Playing)
        return false;
    // Team and tie-break flag are taken before the append, because both depend on m_rounds.size().
    m_rounds.append({currentTeam(), currentIsTieBreak(), words});
    return true;
}

bool Match::playTieBreak()
{
    if (stage() != Stage::Tied)
        return false;
    // Since the stage was Tied, at least two leaders become the tie-break teams.
    m_tieBreakTeams = leaders();
    return true;
}

void Match::end()
{
    m_ended = true;
}

int Match::points(const RoundHistory &words, bool skipPenalty)
{
    int points = 0;
    // Unanswered words score nothing; 5 guessed and 2 passed give 3 with the penalty and 5
    // without, and the sum may be negative.
    for (const ShownWord &word : words) {
        if (word.outcome == WordOutcome::Guessed)
            points += 1;
        else if (word.outcome == WordOutcome::Passed && skipPenalty)
            points -= 1;
    }
    return points;
}

QList<int> Match::roundPoints(int team) const
{
    QList<int> list;
    for (const PlayedRound &round : m_rounds) {
        if (round.team == team)
            list.append(points(round));
    }
    return list;
}

QList<int> Match::totals() const
{
    QList<int> sums(teamCount(), 0);
    for (const PlayedRound &round : m_rounds) {
        // Rounds naming a team outside the settings are skipped rather than indexing past the
        // list.
        if (round.team >= 0 && round.team < teamCount())
            sums[round.team] += points(round);
    }
    return sums;
}

QList<int> Match::leaders() const
{
    const QList<int> sums = totals();
    QList<int> best;
    if (sums.isEmpty())
        return best;
    // Every team equal to the top total is kept; totals 4,7,7 give teams 1 and 2.
    const int top = *std::max_element(sums.cbegin(), sums.cend());
    for (int team = 0; team < sums.size(); ++team) {
        if (sums.at(team) == top)
            best.append(team);
    }
    return best;
}

std::optional<int> Match::winner() const
{
    // No winner while not finished, nor when a tie stands after the tie-break or an early end.
    if (!isFinished())
        return std::nullopt;
    const QList<int> best = leaders();
    if (best.size() != 1)
        return std::nullopt;
    return best.first();
}

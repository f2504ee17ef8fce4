#pragma once

#include "game/roundhistory.h"
#include "match/matchsettings.h"
#include "match/matchwords.h"

#include <QList>
#include <QString>

#include <optional>

// One round a team has played, as committed after its review.
struct PlayedRound
{
    int team = 0;
    bool tieBreak = false;
    RoundHistory words; // with the corrections of the review
    bool operator==(const PlayedRound &other) const = default;
};

// Everything a match is made of, as it is saved and restored.
struct MatchRecord
{
    MatchSettings settings;
    QList<PlayedRound> rounds;
    QList<int> tieBreakTeams; // the teams of the tie-break, once it is played
    bool ended = false;       // "结束比赛" before its end
    QList<qint32> usedWordIds; // drawn since the draw last started over
    bool operator==(const MatchRecord &other) const = default;
};

// A team match, without any window: the teams take turns in their order,
// each playing `roundsPerTeam` rounds; every committed round scores one
// point for each word guessed, less one for each word passed when the skip
// penalty is on. A tie at the top after the last round offers one tie-break
// round for the tied teams; a tie after it stands. The words come from
// words(), which never draws a word twice before all have been drawn.
class Match
{
public:
    enum class Stage {
        Playing,  // a turn is to be played: currentTeam() and currentRound()
        Tied,     // the rounds are over with a tie at the top: tie-break or end
        Finished, // the final standings: winner() or a draw
    };

    explicit Match(const MatchSettings &settings = {});
    // The match a record describes; nothing when the record does not hold
    // together (why says what is wrong).
    static std::optional<Match> fromRecord(const MatchRecord &record, QString *why = nullptr);
    MatchRecord record() const;

    const MatchSettings &settings() const { return m_settings; }
    int teamCount() const { return int(m_settings.teams.size()); }
    const Team &team(int index) const { return m_settings.teams.at(index); }

    Stage stage() const;
    bool isFinished() const { return stage() == Stage::Finished; }
    // The turn to play (Playing only; otherwise the last one played).
    int currentTeam() const;
    // The round the current turn belongs to, from 1: the tie-break round is
    // roundsPerTeam + 1.
    int currentRound() const;
    bool currentIsTieBreak() const;
    // Every turn of the match in order, the tie-break's included once it is on.
    QList<int> schedule() const;
    // How many rounds there are for the scoreboard's columns.
    int roundColumns() const;

    const QList<PlayedRound> &rounds() const { return m_rounds; }
    // Counts the current turn's round with the words as reviewed. Returns
    // false (and changes nothing) unless a turn is to be played.
    bool commitRound(const RoundHistory &words);
    // The tied teams play one more round each. Only when Tied.
    bool playTieBreak();
    // "结束比赛": the standings as they are are final.
    void end();
    bool endedEarly() const { return m_ended; }

    static int points(const RoundHistory &words, bool skipPenalty);
    int points(const PlayedRound &round) const { return points(round.words, m_settings.skipPenalty); }
    // A team's points round by round, in the order it played them; the
    // tie-break's last.
    QList<int> roundPoints(int team) const;
    QList<int> totals() const;
    // The teams with the highest total, in their order.
    QList<int> leaders() const;
    // The winner once finished with a single leader.
    std::optional<int> winner() const;
    const QList<int> &tieBreakTeams() const { return m_tieBreakTeams; }

    MatchWords &words() { return m_words; }
    const MatchWords &words() const { return m_words; }

private:
    MatchSettings m_settings;
    QList<PlayedRound> m_rounds;
    QList<int> m_tieBreakTeams;
    bool m_ended = false;
    MatchWords m_words;
};

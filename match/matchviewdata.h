#pragma once

#include "game/roundhistory.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// What the match's screens show, as plain values: the screens read nothing
// else and tell their owner the player's choices through their signals.

// A team as every screen shows it: its name, drawn in its colour.
struct TeamBadge
{
    QString name;
    QColor colour;
    bool operator==(const TeamBadge &other) const = default;
};

// The get-ready screen before a team's round.
struct GetReadyInfo
{
    TeamBadge team;
    int round = 1;          // "第N轮", counted from 1
    QStringList decks;      // the decks the words are drawn from; none: "全部"
    QString difficulty;     // "易", "中" or "难"; empty or "全部" is not shown
};

// A round just played, for the review.
struct RoundReviewInfo
{
    TeamBadge team;
    int round = 1;           // "第N轮"
    RoundHistory words;      // every word shown, in order, as the round left it
    bool skipPenalty = false; // "跳过扣一分": each ✗ takes a point
};

// One team's line on the scoreboard.
struct TeamScore
{
    TeamBadge team;
    QList<int> rounds; // the points of each round it played, in order; a tie-break round last
};

// The scoreboard between two rounds, or after the last one.
struct ScoreboardInfo
{
    QList<TeamScore> teams;       // in turn order
    int roundsPerTeam = 3;        // the match's rounds, the columns "第1轮" ... "第N轮"
    int nextTeam = -1;            // index in `teams` of the team that plays next; -1 once the match is played out
    bool tieBreakPlayed = false;  // a tie at the end offers a tie-break round only when none was played yet
};

#pragma once

#include "match/matchviewdata.h"

#include <QString>
#include <QStringList>

class AudienceScreen;

// The match's screens as the room reads them on the audience view: the same
// values the match shows its players, as a board of lines.
struct AudienceBoard
{
    QString title;
    QStringList lines;
    bool operator==(const AudienceBoard &other) const = default;
};

// Before a team's round: "红队 第2轮", then the decks and "准备".
AudienceBoard getReadyBoard(const GetReadyInfo &info);
// After a round: "红队 第2轮", each word as the review shows it ("✓ 苹果",
// "✗ 香蕉", "○ 西瓜" for the one left on screen), then "本轮得分：N".
AudienceBoard reviewBoard(const RoundReviewInfo &info);
// Between rounds "比分", at the end "获胜：红队" or "平局": the teams from
// the highest total down, "★ 红队  12分" for the leaders and the place
// for the others, then "下一轮：蓝队" while the match goes on.
AudienceBoard scoreboardBoard(const ScoreboardInfo &info);

// Puts the board on the audience view.
void showBoardOn(AudienceScreen &audience, const AudienceBoard &board);
// The team playing and its score, in its colour, above the round.
void showTeamOn(AudienceScreen &audience, const TeamBadge &team, int score);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A team of a match: its name and the colour it is shown in everywhere.
struct Team
{
    QString name;
    quint32 colour = 0; // 0xRRGGBB
    bool operator==(const Team &other) const = default;
};

namespace teams {

constexpr int fewest = 2;
constexpr int most = 8;
// A team's name has 1 to this many characters.
constexpr int longestName = 10;

// The name and colour the team at `index` (from 0) starts with: 红队, 蓝队,
// 绿队, 黄队, 紫队, 橙队, 青队, 粉队. Past the eighth, the eighth's colour.
Team defaultTeam(int index);
// The first `count` default teams.
QList<Team> defaultTeams(int count = fewest);
// The colour of the `index`th default team.
quint32 defaultColour(int index);

// Why the name of team `index` among `names` cannot be used, in the words
// the player is shown; empty when it can. Names are compared trimmed.
QString nameProblem(const QStringList &names, int index);
// The first problem among all the names, or empty.
QString namesProblem(const QStringList &names);

// A default name not yet among `names`, for a team being added.
Team nextFreeTeam(const QList<Team> &teams);

// Characters counted as the player sees them (a surrogate pair is one).
int characterCount(const QString &text);

} // namespace teams

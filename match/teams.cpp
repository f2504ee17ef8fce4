/*
 * Gives teams their starting names and colours from a fixed table, checks the names players type,
 * and picks a name and colour for a team being added. Every table lookup clamps its index, so any
 * int is accepted. Name checks trim the names and count a surrogate pair as one character. They
 * return the first problem as text for the player, or empty when there is none.
 */
#include "match/teams.h"

#include <array>

namespace {

struct DefaultTeam
{
    const char16_t *name;
    quint32 colour;
};

// Colours dark enough to read on white, apart enough to tell from each other.
constexpr std::array<DefaultTeam, teams::most> defaults{{
    {u"红队", 0xc62828},
    {u"蓝队", 0x1565c0},
    {u"绿队", 0x2e7d32},
    {u"黄队", 0xb8860b},
    {u"紫队", 0x6a1b9a},
    {u"橙队", 0xe65100},
    {u"青队", 0x00838f},
    {u"粉队", 0xd81b60},
}};

} // namespace

namespace teams {

quint32 defaultColour(int index)
{
    // An index of -3 reads the first entry and 12 reads the last (most - 1 = 7).
    return defaults[std::size_t(qBound(0, index, most - 1))].colour;
}

Team defaultTeam(int index)
{
    const DefaultTeam &team = defaults[std::size_t(qBound(0, index, most - 1))];
    return {QString::fromUtf16(team.name), team.colour};
}

QList<Team> defaultTeams(int count)
{
    QList<Team> list;
    // The count is clamped to 0..most: 10 gives eight teams, and a negative count gives none.
    for (int i = 0; i < qBound(0, count, most); ++i)
        list.append(defaultTeam(i));
    return list;
}

int characterCount(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate counts as a character by itself.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString nameProblem(const QStringList &names, int index)
{
    // An index outside the list has no problem to report.
    if (index < 0 || index >= names.size())
        return {};
    const QString name = names.at(index).trimmed();
    if (name.isEmpty())
        return QStringLiteral("队名不能为空。");
    if (characterCount(name) > longestName)
        return QStringLiteral("队名“%1”太长：最多%2个字。").arg(name).arg(longestName);
    for (int other = 0; other < names.size(); ++other) {
        // Both sides are trimmed, so " 红队" clashes with "红队", and each of the two reports the
        // clash.
        if (other != index && names.at(other).trimmed() == name)
            return QStringLiteral("队名“%1”重复了：每队的名字要不一样。").arg(name);
    }
    return {};
}

QString namesProblem(const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString problem = nameProblem(names, i);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

Team nextFreeTeam(const QList<Team> &teams)
{
    QStringList taken;
    QList<quint32> coloursTaken;
    for (const Team &team : teams) {
        taken.append(team.name.trimmed());
        coloursTaken.append(team.colour);
    }
    // Its own colour where no team has it, else the first colour nobody has.
    const auto freeColour = [&coloursTaken](quint32 preferred) {
        if (!coloursTaken.contains(preferred))
            return preferred;
        for (int i = 0; i < most; ++i) {
            if (!coloursTaken.contains(defaultColour(i)))
                return defaultColour(i);
        }
        // With all eight colours taken, the preferred one is shared.
        return preferred;
    };
    for (int i = 0; i < most; ++i) {
        const Team team = defaultTeam(i);
        // Taken names are trimmed, but a default name is matched exactly.
        if (!taken.contains(team.name))
            return {team.name, freeColour(team.colour)};
    }
    // Every default name renamed away and taken again: number the newcomer.
    for (int n = int(teams.size()) + 1;; ++n) {
        // Numbering starts past the team count: with eight teams it tries 第9队 first, then 第10队.
        const QString name = QStringLiteral("第%1队").arg(n);
        if (!taken.contains(name))
            return {name, freeColour(defaultColour(int(teams.size())))};
    }
}

} // namespace teams

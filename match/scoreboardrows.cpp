/*
 * Ranks the teams by total and finds the leaders, giving each team a place in turn order.
 */
#include "match/scoreboardrows.h"

#include <algorithm>
#include <numeric>

Standings standingsOf(const QList<int> &totals)
{
    Standings standings;
    standings.order.resize(totals.size());
    std::iota(standings.order.begin(), standings.order.end(), 0);
    // A stable sort keeps teams with equal totals in turn order.
    std::stable_sort(standings.order.begin(), standings.order.end(),
                     [&](int a, int b) { return totals[a] > totals[b]; });
    standings.places.resize(totals.size());
    for (int i = 0; i < standings.order.size(); ++i) {
        const int team = standings.order[i];
        const bool sharesAbove = i > 0 && totals[standings.order[i - 1]] == totals[team];
        // Equal totals share a place, and the next place skips. For totals {5,7,5,3}, the order is
        // 1,0,2,3 and the places are team 1 first, teams 0 and 2 second, and team 3 fourth.
        standings.places[team] = sharesAbove ? standings.places[standings.order[i - 1]] : i + 1;
    }
    // With no teams, leaders stays empty and tied() is false.
    if (!totals.isEmpty()) {
        const int best = *std::max_element(totals.begin(), totals.end());
        for (int team = 0; team < totals.size(); ++team) {
            if (totals[team] == best)
                standings.leaders.append(team);
        }
    }
    return standings;
}

#pragma once

#include <QList>

// The order and the marks of the scoreboard, worked out from the teams'
// totals (given in turn order).
struct Standings
{
    QList<int> order;   // team indices, highest total first; equal totals keep the turn order
    QList<int> places;  // places[i]: the place of team i, from 1; equal totals share a place
    QList<int> leaders; // the teams with the highest total, in turn order
    bool tied() const { return leaders.size() > 1; }
};

Standings standingsOf(const QList<int> &totals);

#pragma once

#include <functional>
#include <vector>

class QElapsedTimer;

// Milliseconds since `timer` was started, to the nanosecond it measures.
double millisecondsSince(const QElapsedTimer &timer);

// The median and the extremes of a benchmark's figures; with an even count
// the median is the higher of the two middle ones.
struct Spread
{
    double median = 0;
    double lowest = 0;
    double highest = 0;
};
// Zeros for no figures.
Spread spreadOf(std::vector<double> figures);

// The times of `runs` runs of `work`, each after `prepare` and followed by
// `tidy`, neither of them timed; either may be empty.
Spread timedRuns(int runs, const std::function<void()> &prepare, const std::function<void()> &work,
                 const std::function<void()> &tidy = {});

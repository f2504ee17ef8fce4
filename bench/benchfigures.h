#pragma once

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

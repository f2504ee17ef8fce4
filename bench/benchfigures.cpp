/*
 * Times benchmark runs and reduces their millisecond figures to a median, a lowest and a highest.
 */
#include "bench/benchfigures.h"

#include <QElapsedTimer>

#include <algorithm>

double millisecondsSince(const QElapsedTimer &timer)
{
    // Dividing nanoseconds by 1e6 keeps fractions of a millisecond: 1500000 ns gives 1.5 ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

Spread spreadOf(std::vector<double> figures)
{
    if (figures.empty())
        return {};
    std::sort(figures.begin(), figures.end());
    // Index size/2 picks the higher middle for an even count: sorted figures 1, 2, 3, 4 give a
    // median of 3.
    return {figures[figures.size() / 2], figures.front(), figures.back()};
}

Spread timedRuns(int runs, const std::function<void()> &prepare, const std::function<void()> &work,
                 const std::function<void()> &tidy)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(millisecondsSince(timer));
        if (tidy)
            tidy();
    }
    return spreadOf(times);
}

// SPDX-License-Identifier: MIT
#ifndef GROWTH_H
#define GROWTH_H

#include <cstdio>
#include <numeric>
#include <vector>

// The report's growth over 2,000 clicks on "Наследник", printed the same on every
// port: the last 200 steps against the first 200, the click's and its floor's, and
// the one against the other. Without the benchmark library, which Windows lacks here.
namespace growth {

// The last 200 of 2,000 steps against the first 200.
inline double Of(const std::vector<double> &times, double &first, double &last)
{
    first = std::accumulate(times.begin(), times.begin() + 200, 0.0) / 200;
    last = std::accumulate(times.end() - 200, times.end(), 0.0) / 200;
    return last / first;
}

// Times in nanoseconds, one a step; returns the number of missed targets.
inline int Print(int memoLines, const std::vector<double> &clicks,
                 const std::vector<double> &appends)
{
    double first = 0, last = 0;
    const double growth = Of(clicks, first, last);
    std::printf(
        "growth: %d memo lines after 2,000 clicks; first 200 %.0f us, last 200 %.0f us each\n",
        memoLines, first / 1000, last / 1000);
    std::printf("%-44s %6.2f x first   (target at most 1.50)%s\n",
                "growth over 2,000 Наследник clicks", growth, growth > 1.5 ? "  MISSED" : "");
    const double floorGrowth = Of(appends, first, last);
    std::printf("%-44s %6.2f x first   (first 200 %.0f us, last 200 %.0f us each)\n",
                "the floor's growth, one call per append", floorGrowth, first / 1000, last / 1000);
    const double against = growth / floorGrowth;
    std::printf("%-44s %6.2f x floor's (target at most 1.10)%s\n",
                "growth against the floor's growth", against, against > 1.1 ? "  MISSED" : "");
    return (growth > 1.5) + (against > 1.1);
}

} // namespace growth

#endif // GROWTH_H

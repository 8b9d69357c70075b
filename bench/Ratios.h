// SPDX-License-Identifier: MIT
#ifndef RATIOS_H
#define RATIOS_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Runs every registered benchmark and then prints each measured one as a ratio
// against its floor, measured in the same run: "name: ratio (target)".
class Ratios : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        std::string label;
        std::string measured;
        std::string floor;
        double target;
    };

    Ratios()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Returns the number of missed targets.
    int Print(const std::vector<Pair> &pairs) const
    {
        int missed = 0;
        for (const Pair &pair : pairs) {
            if (!nanoseconds.count(pair.measured) || !nanoseconds.count(pair.floor)) {
                std::printf("%-44s not measured\n", pair.label.c_str());
                ++missed;
                continue;
            }
            const double ratio = nanoseconds.at(pair.measured) / nanoseconds.at(pair.floor);
            missed += ratio > pair.target;
            std::printf("%-44s %6.2f x floor   (target at most %.2f)%s\n", pair.label.c_str(),
                        ratio, pair.target, ratio > pair.target ? "  MISSED" : "");
        }
        return missed;
    }

private:
    std::map<std::string, double> nanoseconds;
};

#endif // RATIOS_H

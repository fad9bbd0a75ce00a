#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

/// A figure a benchmark must hold: the time of the runs whose names start with `run` (their median when
/// repeated), or one of their counters. Seconds for times.
struct Budget {
    Budget(std::string run, double limit, std::string counter = {}, bool atLeast = false)
        : run(std::move(run)), limit(limit), counter(std::move(counter)), atLeast(atLeast) {}
    std::string run;
    double limit;
    std::string counter;  // empty: the run's real time
    bool atLeast;         // the figure must reach the limit instead of staying under it
};

/// Registers a budget at start-up; use DH_BUDGET.
int addBudget(Budget budget);
const std::vector<Budget>& budgets();
/// Runs the benchmarks the command line asks for, then prints one line a budget with the figure and pass
/// or fail. Returns 1 when a budget fails, unless --report-only (noisy machines: CI), 2 for a bad option.
int runBenchmarks(int argc, char** argv);

}  // namespace bench

#define DH_BUDGET_CAT2(a, b) a##b
#define DH_BUDGET_CAT(a, b) DH_BUDGET_CAT2(a, b)
/// DH_BUDGET("BM_Name", 20e-6) or DH_BUDGET("BM_Name", 60, "drawn_MiB"), beside the benchmark.
#define DH_BUDGET(...)                                                    \
    [[maybe_unused]] static const int DH_BUDGET_CAT(dhBudget, __LINE__) = \
        ::bench::addBudget(::bench::Budget(__VA_ARGS__))

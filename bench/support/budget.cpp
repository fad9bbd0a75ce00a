// The budgets, and the run that checks them.

#include "support/budget.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

namespace {
// A static inside the function is built on first use, so a DH_BUDGET in another source file can
// add to it during start-up, whatever order the files' globals are initialised in.
std::vector<Budget>& registry() {
    static std::vector<Budget> all;
    return all;
}

// The console's report, with each run's figures kept: the plain run, or the median of repetitions.
class KeepingReporter : public benchmark::ConsoleReporter {
  public:
    // In colour only on a terminal: a log or a pipe gets plain text.
    KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    struct Figures {
        double seconds = 0;
        std::map<std::string, double> counters;
        bool median = false;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                errors.emplace(run.run_name.str(), run.error_message);
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            std::string name = run.run_name.str();
            Figures& f = figures[name];
            if (f.median && !median)
                continue;
            f.median = median;
            f.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [key, counter] : run.counters) f.counters[key] = counter.value;
        }
    }
    std::map<std::string, Figures> figures;
    /// Runs that stopped with SkipWithError, by name: why.
    std::map<std::string, std::string> errors;
};

// SkipWithError("skipped: ...") is a run that cannot be made here (a missing tool or display); any other
// error is a run that went wrong.
constexpr std::string_view kSkipped = "skipped: ";

// Times come in as seconds: 50e-6 prints as "50 us", 0.12 as "120 ms". Counters print without a
// unit.
std::string shown(double value, bool time) {
    char text[64];
    if (!time)
        std::snprintf(text, sizeof text, "%.3g", value);
    else if (value < 1e-3)
        std::snprintf(text, sizeof text, "%.3g us", value * 1e6);
    else
        std::snprintf(text, sizeof text, "%.3g ms", value * 1e3);
    return text;
}
}  // namespace

int addBudget(Budget budget) {
    registry().push_back(std::move(budget));
    // The count only gives DH_BUDGET a value to initialise its static with, which is what makes
    // the call run before main.
    return static_cast<int>(registry().size());
}

const std::vector<Budget>& budgets() {
    return registry();
}

int runBenchmarks(int argc, char** argv) {
    bool reportOnly = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--report-only") == 0)
            reportOnly = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Every budget gets its lines: a figure with pass or FAIL, a run that errored (FAIL) or was skipped,
    // and, when every benchmark was asked for, a budget that no run reached (FAIL: a renamed benchmark).
    const bool everything =
        benchmark::GetBenchmarkFilter() == "." || benchmark::GetBenchmarkFilter() == "all";
    int failed = 0;
    for (const Budget& b : budgets()) {
        bool reached = false;
        for (const auto& [name, why] : reporter.errors) {
            if (name.rfind(b.run, 0) != 0 || reporter.figures.contains(name))
                continue;
            reached = true;
            const bool skipped = std::string_view(why).starts_with(kSkipped);
            failed += skipped ? 0 : 1;
            std::printf("budget %s%s%s: %s %s\n", name.c_str(), b.counter.empty() ? "" : " ",
                        b.counter.c_str(), skipped ? "skipped" : "FAIL", why.c_str());
        }
        for (const auto& [name, f] : reporter.figures) {
            if (name.rfind(b.run, 0) != 0)
                continue;
            const bool time = b.counter.empty();
            const auto counter = f.counters.find(b.counter);
            if (!time && counter == f.counters.end())
                continue;
            reached = true;
            const double value = time ? f.seconds : counter->second;
            const bool pass = b.atLeast ? value >= b.limit : value <= b.limit;
            failed += pass ? 0 : 1;
            std::printf("budget %s%s%s: %s %s %s %s\n", name.c_str(), time ? "" : " ", b.counter.c_str(),
                        shown(value, time).c_str(), b.atLeast ? ">=" : "<=", shown(b.limit, time).c_str(),
                        pass ? "pass" : "FAIL");
        }
        if (!reached && everything) {
            ++failed;
            std::printf("budget %s%s%s: FAIL no run gave its figure\n", b.run.c_str(),
                        b.counter.empty() ? "" : " ", b.counter.c_str());
        }
    }
    return failed > 0 && !reportOnly ? 1 : 0;
}

}  // namespace bench

// Runs the registered benchmarks several times each, in an interleaved random order so that
// both sides of a pair meet the same state of the machine, then prints one line per figure:
// "BENCH <figure> <ratio>" for every pair "<figure>/ours" and "<figure>/reference", ratio =
// median reference time / median our time, and "BENCH <figure> <value>" for every
// "<figure>/measured" with the median of its counter "value". A figure whose pairs are
// "<figure>/ours/<case>" and "<figure>/reference/<case>" gives the lowest ratio over its cases.
// Options given on the command line come after the defaults here, so they win.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* DefaultOptions[] = {"--benchmark_repetitions=5",
                                          "--benchmark_enable_random_interleaving=true"};

class PairReporter : public benchmark::ConsoleReporter {
public:
    // Without colour codes: they would stick to the front of the first "BENCH" line.
    PairReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (IsMedian(run))
                Record(run);
        }
    }

    void PrintRatios() const {
        for (const auto& [figure, cases] : times_) {
            double lowest = std::numeric_limits<double>::infinity();
            for (const auto& [name, sides] : cases) {
                const auto ours = sides.find("ours");
                const auto reference = sides.find("reference");
                if (ours != sides.end() && reference != sides.end() && ours->second > 0)
                    lowest = std::min(lowest, reference->second / ours->second);
            }
            if (lowest != std::numeric_limits<double>::infinity())
                std::printf("BENCH %s %.3f\n", figure.c_str(), lowest);
        }
        for (const auto& [figure, value] : values_)
            std::printf("BENCH %s %.0f\n", figure.c_str(), value);
    }

private:
    // The median of several repetitions, or the one run of a benchmark repeated once.
    static bool IsMedian(const Run& run) {
        if (run.run_type == Run::RT_Aggregate)
            return run.aggregate_name == "median";
        return run.repetitions <= 1 && run.iterations > 0;
    }

    void Record(const Run& run) {
        const std::string& name = run.run_name.function_name;
        const auto slash = name.find('/');
        if (slash == std::string::npos)
            return;
        const std::string figure = name.substr(0, slash);
        const auto caseSlash = name.find('/', slash + 1);
        const std::string side = name.substr(slash + 1, caseSlash - slash - 1);
        const std::string caseName =
            caseSlash == std::string::npos ? "" : name.substr(caseSlash + 1);
        if (side != "measured") {
            times_[figure][caseName][side] = run.GetAdjustedRealTime();
        } else if (const auto value = run.counters.find("value"); value != run.counters.end()) {
            values_[figure] = value->second;
        }
    }

    // Figure, case, side: the median time.
    std::map<std::string, std::map<std::string, std::map<std::string, double>>> times_;
    std::map<std::string, double> values_;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    for (const char* option : DefaultOptions)
        args.push_back(const_cast<char*>(option));
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    reporter.PrintRatios();
    return 0;
}

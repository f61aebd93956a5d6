// Runs the registered benchmarks, then prints one "BENCH <figure> <ratio>" line for every
// pair "<figure>/ours" and "<figure>/reference", ratio = reference time / our time, and one
// "BENCH <figure> <value>" line for every "<figure>/measured" with its counter "value".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class PairReporter : public benchmark::ConsoleReporter {
public:
    // Without colour codes: they would stick to the front of the first "BENCH" line.
    PairReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos || run.iterations == 0)
                continue;
            const std::string figure = name.substr(0, slash);
            const std::string side = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            if (side == "measured") {
                if (const auto value = run.counters.find("value"); value != run.counters.end())
                    values_[figure] = value->second;
                continue;
            }
            times_[figure][side] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const {
        for (const auto& [figure, sides] : times_) {
            const auto ours = sides.find("ours");
            const auto reference = sides.find("reference");
            if (ours != sides.end() && reference != sides.end() && ours->second > 0)
                std::printf("BENCH %s %.3f\n", figure.c_str(), reference->second / ours->second);
        }
        for (const auto& [figure, value] : values_)
            std::printf("BENCH %s %.0f\n", figure.c_str(), value);
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
    std::map<std::string, double> values_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    reporter.PrintRatios();
    return 0;
}

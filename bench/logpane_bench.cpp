// A library that logs a million lines in one call: the cost per line of the log with the main
// window's log pane as its display, the pane brought up to date once at the end as the event
// loop does. "BENCH logpane.ns_per_line <nanoseconds>".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <string>

#include "framework/log/TLog.h"
#include "ui/mainwindow/TLogBoxDisplay.h"

namespace {

constexpr int Lines = 1000000;

QApplication& Application() {
    static int argc = 1;
    static char name[] = "logpane_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

void LogPaneMillionLines(benchmark::State& state) {
    Application();
    double nanoseconds = 0;
    for (auto _ : state) {
        QPlainTextEdit pane;
        zuv::ui::TLogBoxDisplay display(pane);
        zuv::TLog log;
        log.SetDisplay(&display);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Lines; ++i)
            log.Add("library line " + std::to_string(i), 2);
        QCoreApplication::sendPostedEvents();
        nanoseconds =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count() /
            Lines;
        log.SetDisplay(nullptr);
    }
    state.counters["value"] = nanoseconds;
}
BENCHMARK(LogPaneMillionLines)
    ->Name("logpane.ns_per_line/measured")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

// The one guard at the library boundary: whatever a body throws gives its fallback and tells
// the report, silently or through the program's log; calls whose answer the program needs turn
// it into the program's error.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/log/TLog.h"
#include "support/LogLines.h"
#include "zuv/RecordField.h"

namespace zuv {
namespace {

struct Thrower {
    const char* what;
    void (*raise)();
    std::string reason;
};

const Thrower throwers[] = {
    {"standard exception", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
    {"integer", [] { throw 42; }, "an exception that carries no message"},
    {"string literal", [] { throw "text"; }, "an exception that carries no message"},
    // A library's text is read no further than its bound.
    {"standard exception with a text past the bound",
     [] { throw std::runtime_error(std::string(MaxLibraryTextBytes + 10, 'x')); },
     std::string(MaxLibraryTextBytes, 'x')},
};

TEST(LibraryGuardTest, WhateverTheBodyThrowsGivesTheFallbackAndTellsTheReport) {
    for (const Thrower& t : throwers) {
        SCOPED_TRACE(t.what);
        std::vector<std::string> heard;
        const auto report = [&](const std::string& reason) { heard.push_back(reason); };
        EXPECT_EQ(Guarded(report, -1,
                          [&] {
                              t.raise();
                              return 7;
                          }),
                  -1);
        Guarded(report, [&] { t.raise(); });
        EXPECT_EQ(heard, (std::vector<std::string>{t.reason, t.reason}));
        EXPECT_EQ(Guarded(nullptr,
                          [&]() -> const char* {
                              t.raise();
                              return "never";
                          }),
                  nullptr);
        Guarded([&] { t.raise(); });
    }
    EXPECT_EQ(Guarded(0, [] { return 7; }), 7);
}

TEST(LibraryGuardTest, AReportThatThrowsStillGivesTheFallback) {
    const auto failingReport = [](const std::string&) { throw std::bad_alloc(); };
    EXPECT_EQ(Guarded(failingReport, 5, []() -> int { throw 1; }), 5);
}

TEST(LibraryGuardTest, TheProgramsReportLogsTheNameAndTheReasonAsAWarning) {
    test::LogLines display;
    TLog log;
    log.SetDisplay(&display);
    Log = &log;
    DebugMode = true; // the level shows in the line
    Guarded(LoggedAs("put_buffer_byte"), [] { throw std::runtime_error("no room"); });
    EXPECT_EQ(display.Texts(), (std::vector<std::string>{"(Warning): put_buffer_byte: no room"}));
    DebugMode = false;
    log.SetDisplay(nullptr);
    Log = nullptr;
    // Without a log the failure goes nowhere, and nothing throws.
    Guarded(LoggedAs("put_buffer_byte"), [] { throw std::runtime_error("no room"); });
}

TEST(LibraryGuardTest, ACallIntoALibraryTurnsWhatItThrowsIntoTheProgramsError) {
    for (const Thrower& t : throwers) {
        SCOPED_TRACE(t.what);
        try {
            CallLibrary("TDevDLL: x.dll", "ReadDevice", [&] {
                t.raise();
                return 0;
            });
            ADD_FAILURE() << "nothing thrown";
        } catch (const EZuvError& error) {
            EXPECT_EQ(std::string(error.what()), "TDevDLL: x.dll, ReadDevice failed: " + t.reason);
        }
    }
    EXPECT_EQ(CallLibrary("TDevDLL: x.dll", "GetDeviceSize", [] { return 0x4000; }), 0x4000);
}

} // namespace
} // namespace zuv

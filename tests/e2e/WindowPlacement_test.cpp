// Windows shown again and again under a window manager that draws frames come back where they
// were, within a run and in the next run, and a window never placed before opens where its rule
// says instead of the screen's corner. Runs the placement probe in a virtual X display with
// openbox managing it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "XvfbServer.h"
#include "support/TempDir.h"

namespace zuv::test {

namespace {

using namespace std::chrono_literals;

struct Showing {
    int x, y, width, height; // the window's own area
    int frameX, frameY, frameWidth, frameHeight;
};

// The showings of each window in the report, in order.
std::map<std::string, std::vector<Showing>> ReadReport(const std::string& path) {
    std::map<std::string, std::vector<Showing>> showings;
    std::ifstream report(path);
    std::string name;
    Showing s{};
    while (report >> name >> s.x >> s.y >> s.width >> s.height >> s.frameX >> s.frameY >>
           s.frameWidth >> s.frameHeight)
        showings[name].push_back(s);
    return showings;
}

// The window's own area: the frame's size is the window manager's, and Qt learns it late.
std::string Text(const Showing& s) {
    return std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.width) + "x" +
           std::to_string(s.height);
}

class WindowPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): placement under a "
                            "window manager is not tested";
        if (ChildProcess::FindProgram("openbox").empty())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox): placement under "
                            "a window manager is not tested";
        server_ = std::make_unique<XvfbServer>();
        // openbox runs its start-up command once it manages the display; a window mapped
        // before that may never learn of its frame.
        const std::string ready = dir_.File("openbox-ready");
        windowManager_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch " + ready},
            std::map<std::string, std::string>{{"DISPLAY", server_->Display()}});
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(std::filesystem::exists(ready)) << "openbox did not start";
    }

    // One run of the probe over the session file; the showings it reports.
    std::map<std::string, std::vector<Showing>> Run(const std::string& name) {
        const std::string report = dir_.File(name + ".report");
        const std::string runtime = dir_.Path() + name + "-runtime";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        ChildProcess probe({ZUV_PLACEMENT_PROBE, session_, report, std::to_string(Showings)},
                           {{"DISPLAY", server_->Display()},
                            {"QT_QPA_PLATFORM", "xcb"},
                            {"WAYLAND_DISPLAY", ""},
                            {"XDG_RUNTIME_DIR", runtime}});
        const std::optional<int> exitCode = probe.Wait(240s);
        EXPECT_EQ(exitCode, 0) << "exit code 2: openbox framed no window";
        return ReadReport(report);
    }

    static constexpr int Showings = 5;
    TempDir dir_;
    const std::string session_ = dir_.File("Default.zvs");
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ChildProcess> windowManager_;
};

TEST_F(WindowPlacement, FormsComeBackWhereTheyWereAndOpenFirstWhereTheirRuleSays) {
    const auto first = Run("first");
    const auto second = Run("second");
    const char* const forms[] = {"LoadFileForm", "SaveFileForm", "BufferSearchForm",
                                 "BufferEditForm", "ConfigForm"};
    for (const char* form : forms) {
        ASSERT_EQ(first.count(form), 1u) << form;
        const std::vector<Showing>& runs = first.at(form);
        ASSERT_EQ(runs.size(), static_cast<size_t>(Showings)) << form;
        for (const Showing& again : runs)
            EXPECT_EQ(Text(again), Text(runs[0])) << form << " moved between showings";
        ASSERT_FALSE(second.at(form).empty()) << form;
        EXPECT_EQ(Text(second.at(form)[0]), Text(runs[0])) << form << " moved in the next run";
    }

    // Never placed before: the load form in the middle of the screen, the others over the window
    // they were opened from; none in the corner.
    const Showing& screen = first.at("Screen")[0];
    const Showing& opener = first.at("Opener")[0];
    // The window manager drew a frame: otherwise nothing here could creep.
    EXPECT_LT(opener.frameY, opener.y);
    const auto centredIn = [](const Showing& area, const Showing& form) {
        return std::to_string(area.frameX + area.frameWidth / 2 - form.width / 2) + "," +
               std::to_string(area.frameY + area.frameHeight / 2 - form.height / 2);
    };
    const auto at = [](const Showing& form) {
        return std::to_string(form.x) + "," + std::to_string(form.y);
    };
    for (const char* form : {"LoadFileForm", "BufferEditForm"})
        EXPECT_EQ(at(first.at(form)[0]), centredIn(screen, first.at(form)[0])) << form;
    for (const char* form : {"SaveFileForm", "BufferSearchForm", "ConfigForm"})
        EXPECT_EQ(at(first.at(form)[0]), centredIn(opener, first.at(form)[0])) << form;
}

} // namespace

} // namespace zuv::test

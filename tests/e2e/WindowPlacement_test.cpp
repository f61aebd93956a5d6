// Windows shown again and again under a window manager that draws frames come back where they
// were, within a run and in the next run, a window never placed before opens where its rule
// says instead of the screen's corner, and every window lies wholly on the screen, frame and
// title bar included. Runs the placement probe, and the scripted program, in a virtual X display
// with openbox managing it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/ChildProcess.h"
#include "e2e/OpenboxDisplay.h"
#include "e2e/ScriptedProgram.h"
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

// The frame as the window manager drew it, title bar included, lies wholly on the screen.
bool Whole(const Showing& s, const Showing& screen) {
    return s.frameX >= 0 && s.frameY >= 0 && s.frameX + s.frameWidth <= screen.width &&
           s.frameY + s.frameHeight <= screen.height && s.frameY < s.y;
}

std::string FrameText(const Showing& s) {
    return std::to_string(s.frameX) + "," + std::to_string(s.frameY) + " " +
           std::to_string(s.frameWidth) + "x" + std::to_string(s.frameHeight);
}

// The window's own area: the frame's size is the window manager's, and Qt learns it late.
std::string Text(const Showing& s) {
    return std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.width) + "x" +
           std::to_string(s.height);
}

class WindowPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = OpenboxDisplay::Missing(); !missing.empty())
            GTEST_SKIP() << missing << ": placement under a window manager is not tested";
        display_ = std::make_unique<OpenboxDisplay>(dir_.Path());
    }

    // One run of the probe over the session file; the showings it reports.
    std::map<std::string, std::vector<Showing>> Run(const std::string& name) {
        const std::string report = dir_.File(name + ".report");
        const std::string runtime = dir_.Path() + name + "-runtime";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        ChildProcess probe({ZUV_PLACEMENT_PROBE, session_, report, std::to_string(Showings)},
                           {{"DISPLAY", display_->Display()},
                            {"QT_QPA_PLATFORM", "xcb"},
                            {"WAYLAND_DISPLAY", ""},
                            {"XDG_RUNTIME_DIR", runtime}});
        const std::optional<int> exitCode = probe.Wait(240s);
        EXPECT_EQ(exitCode, 0) << "exit code 2: openbox framed no window";
        return ReadReport(report);
    }

    void WriteSession(const std::string& text) const { dir_.Write("Default.zvs", text); }

    // Every showing of every form in the report lies wholly on the screen.
    static void ExpectAllWhole(const std::map<std::string, std::vector<Showing>>& report) {
        const Showing& screen = report.at("Screen")[0];
        for (const auto& [form, showings] : report) {
            for (const Showing& s : showings)
                EXPECT_TRUE(form == "Screen" || Whole(s, screen))
                    << form << " frame " << FrameText(s) << " on a screen of " << screen.width
                    << "x" << screen.height;
        }
    }

    static constexpr int Showings = 5;
    TempDir dir_;
    const std::string session_ = dir_.File("Default.zvs");
    std::unique_ptr<OpenboxDisplay> display_;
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
    ExpectAllWhole(first);
    ExpectAllWhole(second);
}

// Closed while maximised, a window comes back at its normal size, whole, not maximised in size
// with its title bar off the screen.
TEST_F(WindowPlacement, AWindowClosedMaximisedComesBackWhole) {
    const auto report = Run("maximised");
    ASSERT_EQ(report.count("BufferSearchFormAfterMaximised"), 1u);
    const Showing& again = report.at("BufferSearchFormAfterMaximised")[0];
    EXPECT_EQ(Text(again), Text(report.at("BufferSearchForm")[0]));
    ExpectAllWhole(report);
}

// Stored places off the screen (below it, past its right edge, above and left of it): every
// window comes back with its frame, title bar included, on the screen.
TEST_F(WindowPlacement, StoredPlacesOffTheScreenComeBackWhole) {
    const char* const forms[] = {"LoadFileForm", "SaveFileForm", "BufferSearchForm",
                                 "BufferEditForm", "ConfigForm"};
    const char* const places[][2] = {
        {"1000", "100"}, {"100", "1270"}, {"-300", "-200"}, {"1010", "1270"}, {"0", "0"}};
    std::string session;
    for (size_t i = 0; i < std::size(forms); ++i) {
        const std::string form = forms[i];
        session += form + ".Top=" + places[i][0] + "\r\n" + form + ".Left=" + places[i][1] + "\r\n";
    }
    WriteSession(session);
    ExpectAllWhole(Run("offscreen"));
}

// The program itself: the first question answered, then the windows checked where the window
// manager put them.
const char* const DemoMode = R"(
window "Last known programmer not found"
mouseclick "Demo Mode"
)";

std::string Failure(const std::string& screen, const std::vector<std::string>& scripts,
                    const std::map<std::string, std::string>& environment = {},
                    const std::string& session = {}) {
    TempDir folder;
    ScriptedProgram program(folder, screen);
    if (!session.empty())
        folder.Write("home/Sessions/Default.zvs", session);
    for (size_t run = 0; run < scripts.size(); ++run) {
        const std::string failure =
            program.Run("placement-" + std::to_string(run), DemoMode + scripts[run], environment);
        if (!failure.empty())
            return "run " + std::to_string(run + 1) + ": " + failure;
    }
    return "";
}

TEST(ProgramPlacement, AtScaleOneAndAHalfTheMainWindowComesBackWholeOnEveryStart) {
    if (const std::string missing = ScriptedProgram::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string choose = R"(
window "Device Selection"
pick ManuListBox "Motorola"
click OK
caption "68HC705C9A"
whole MainForm
menu File Exit
)";
    const std::string again = R"(
caption "68HC705C9A"
whole MainForm
menu File Exit
)";
    EXPECT_EQ(Failure("1280x1024x24", {choose, again, again}, {{"QT_SCALE_FACTOR", "1.5"}}), "");
}

// With nothing stored, Device Selection opens below the main window; on a small screen that
// would put its OK and Cancel below the screen.
TEST(ProgramPlacement, DeviceSelectionBelowTheMainWindowLiesOnASmallScreen) {
    if (const std::string missing = ScriptedProgram::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string steps = R"(
window "Device Selection"
whole "Device Selection"
click Cancel
whole MainForm
menu File Exit
)";
    EXPECT_EQ(Failure("800x800x24", {steps}), "");
    // The main window lower down, its place stored: Device Selection below it would start below
    // the screen's middle.
    EXPECT_EQ(Failure("800x800x24", {steps}, {},
                      "MainForm.Top=300\r\nMainForm.Left=100\r\nMainForm.Width=600\r\n"
                      "MainForm.Height=420\r\n"),
              "");
}

// The buffer editor restored visible at a stored place below the screen falls back to the
// screen's top-left corner, where the main window is, and opens under it. Edit Buffer brings it
// up over the main window, as the X server stacks them; chosen again from the menu once the
// editor is on top (the choice raises nothing), it hides the editor.
TEST(ProgramPlacement, EditBufferBringsUpAnEditorUnderTheMainWindowAndHidesOneOnTop) {
    if (const std::string missing = ScriptedProgram::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string steps = R"(
window "Device Selection"
pick ManuListBox "Motorola"
click OK
caption "68HC705C9A"
under BufferEditForm
mouseclick EditBufferBitBtn
ontop BufferEditForm
caption "68HC705C9A"
menu Edit ""
gone BufferEditForm
caption "68HC705C9A"
menu File Exit
)";
    EXPECT_EQ(Failure("1280x1024x24", {steps}, {},
                      "MainForm.Top=0\r\nMainForm.Left=0\r\nBufferEditForm.Visible=TRUE\r\n"
                      "BufferEditForm.Top=5000\r\nBufferEditForm.Left=0\r\n"),
              "");
}

// A window stored as large as the screen (what an older version stored after a maximised close)
// comes back with its frame, title bar included, within the screen.
TEST(ProgramPlacement, AMainWindowStoredAsLargeAsTheScreenComesBackWhole) {
    if (const std::string missing = ScriptedProgram::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string steps = R"(
window "Device Selection"
click Cancel
whole MainForm
menu File Exit
)";
    EXPECT_EQ(Failure("1024x768x24", {steps}, {},
                      "MainForm.Top=0\r\nMainForm.Left=0\r\nMainForm.Width=1024\r\n"
                      "MainForm.Height=768\r\n"),
              "");
}

} // namespace

} // namespace zuv::test

// Under a window manager a dialog of fixed size offers a title and a close button and nothing to
// minimise or maximise it, while a sizeable one keeps its maximise and its sizing. Runs the frames
// probe in a virtual X display that openbox manages and reads what each dialog told the window
// manager and what openbox then allows it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "e2e/ChildProcess.h"
#include "e2e/OpenboxDisplay.h"
#include "support/TempDir.h"

namespace zuv::test {

namespace {

using namespace std::chrono_literals;

// _MOTIF_WM_HINTS: which of the two lists are given, and the bits of each.
constexpr unsigned FunctionsGiven = 1;
constexpr unsigned DecorationsGiven = 2;
constexpr unsigned AllBut = 1; // the list names what is left out
constexpr unsigned MinimiseFunction = 8;
constexpr unsigned MaximiseFunction = 16;
constexpr unsigned CloseFunction = 32;
constexpr unsigned TitleDecoration = 8;
constexpr unsigned MinimiseDecoration = 32;
constexpr unsigned MaximiseDecoration = 64;

struct Frame {
    int minWidth, minHeight, maxWidth, maxHeight;
    unsigned motifFlags, functions, decorations;
    std::set<std::string> allowed; // by openbox
};

std::map<std::string, Frame> ReadReport(const std::string& path) {
    std::map<std::string, Frame> frames;
    std::ifstream report(path);
    std::string name;
    std::string actions;
    Frame f{};
    while (report >> name >> f.minWidth >> f.minHeight >> f.maxWidth >> f.maxHeight >>
           f.motifFlags >> f.functions >> f.decorations >> actions) {
        f.allowed.clear();
        std::istringstream list(actions);
        for (std::string action; std::getline(list, action, ',');)
            f.allowed.insert(action);
        frames[name] = f;
    }
    return frames;
}

// Whether the hints offer the function or decoration; a list not given offers everything.
bool Offers(unsigned flags, unsigned given, unsigned list, unsigned bit) {
    if (!(flags & given))
        return true;
    return (list & AllBut) ? !(list & bit) : (list & bit) != 0;
}

struct Expected {
    const char* dialog;
    bool fixed;
    bool closes; // has a close button
};

const Expected Dialogs[] = {
    {"LoadFileForm", true, true},     {"SaveFileForm", true, true},
    {"ConfigForm", true, true},       {"FillForm", true, true},
    {"CopyBufferForm", true, true},   {"SplitsForm", true, true},
    {"DevSelectForm", true, true},    {"AboutForm", true, true},
    {"StringInputForm", true, true},  {"FancyMsg", true, true},
    {"ScanProg", true, false},        {"BufferSearchForm", false, true},
    {"DevNoteForm", false, true},     {"DevRecTreeForm", false, true},
    {"ChooseImageForm", false, true},
};

TEST(WindowFrames, FixedDialogsOfferNoMinimiseOrMaximiseAndSizeableOnesKeepTheirs) {
    if (const std::string missing = OpenboxDisplay::Missing(); !missing.empty())
        GTEST_SKIP() << missing << ": the frames a window manager gives are not tested";
    TempDir dir;
    const OpenboxDisplay display(dir.Path());
    const std::string report = dir.File("frames.report");
    const std::string runtime = dir.File("runtime");
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ChildProcess probe({ZUV_FRAMES_PROBE, report}, {{"DISPLAY", display.Display()},
                                                    {"QT_QPA_PLATFORM", "xcb"},
                                                    {"WAYLAND_DISPLAY", ""},
                                                    {"XDG_RUNTIME_DIR", runtime}});
    ASSERT_EQ(probe.Wait(240s), 0) << "exit code 2: openbox answered for no window";
    const std::map<std::string, Frame> frames = ReadReport(report);

    for (const Expected& expected : Dialogs) {
        SCOPED_TRACE(expected.dialog);
        ASSERT_EQ(frames.count(expected.dialog), 1u);
        const Frame& f = frames.at(expected.dialog);
        const auto function = [&f](unsigned bit) {
            return Offers(f.motifFlags, FunctionsGiven, f.functions, bit);
        };
        const auto decoration = [&f](unsigned bit) {
            return Offers(f.motifFlags, DecorationsGiven, f.decorations, bit);
        };
        const bool maximisable = f.allowed.count("_NET_WM_ACTION_MAXIMIZE_HORZ") != 0 &&
                                 f.allowed.count("_NET_WM_ACTION_MAXIMIZE_VERT") != 0;
        const bool sizeable = f.allowed.count("_NET_WM_ACTION_RESIZE") != 0;
        EXPECT_TRUE(decoration(TitleDecoration));
        EXPECT_EQ(function(CloseFunction), expected.closes);
        if (expected.fixed) {
            // The window manager learns that the size cannot change, and is asked for neither
            // button. openbox keeps a minimise button on every window whatever it is told, so
            // its own answer is read for the maximise and the sizing only.
            EXPECT_GT(f.minWidth, 0);
            EXPECT_EQ(f.minWidth, f.maxWidth);
            EXPECT_EQ(f.minHeight, f.maxHeight);
            EXPECT_FALSE(function(MinimiseFunction));
            EXPECT_FALSE(function(MaximiseFunction));
            // A title without buttons is told by the functions alone, with no decorations list.
            if (f.motifFlags & DecorationsGiven) {
                EXPECT_FALSE(decoration(MinimiseDecoration));
                EXPECT_FALSE(decoration(MaximiseDecoration));
            }
            EXPECT_FALSE(maximisable);
            EXPECT_FALSE(sizeable);
        } else {
            EXPECT_TRUE(sizeable);
            EXPECT_TRUE(maximisable);
        }
    }
}

} // namespace

} // namespace zuv::test

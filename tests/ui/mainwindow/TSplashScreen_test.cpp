/*
 * Checks the splash screen against a status stack that the fixture installs as the global one. The
 * splash is visible at once at a fixed size and, while shown, copies each pushed status into its
 * label and progress bar. It stays on top unless debug mode is on, and shows the logo chosen by
 * the OEM name.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "framework/globals/Globals.h"
#include "framework/log/TStatusStack.h"
#include "ui/mainwindow/TSplashScreen.h"

using zuv::ui::TSplashScreen;

namespace {

class SplashScreenTest : public ::testing::Test {
protected:
    // The fixture's stack stands in as the global one during each test; the destructor puts back
    // the defaults of every global a test changes.
    SplashScreenTest() { zuv::StatusStack = &stack; }
    ~SplashScreenTest() override {
        zuv::StatusStack = nullptr;
        zuv::DebugMode = false;
        zuv::OEMName.clear();
    }
    zuv::TStatusStack stack;
};

bool Shows(const TSplashScreen& splash, const char* name) {
    const auto* logo = splash.findChild<QLabel*>(name);
    return logo && logo->isVisible();
}

} // namespace

TEST_F(SplashScreenTest, IsVisibleAtOnceAndShowsTheCurrentStatus) {
    TSplashScreen splash;
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(625, 219));
    EXPECT_EQ(splash.StatusLabel()->text(), "Idle");
}

// A status "N##text" always sets the label to the text but sets the bar only when N lies within 0
// to 100; 101 and -1 leave the bar at its earlier 100.
TEST_F(SplashScreenTest, BarFollowsNumbersInsideItsRangeOnly) {
    TSplashScreen splash;
    struct Step {
        const char* text;
        int bar;
        const char* label;
    } steps[] = {
        {"40##Loading", 40, "Loading"}, {"100##Full", 100, "Full"}, {"101##Over", 100, "Over"},
        {"-1##Under", 100, "Under"},    {"0##Start", 0, "Start"},   {"55##Back", 55, "Back"},
    };
    for (const Step& step : steps) {
        stack.Push(step.text, this);
        EXPECT_EQ(splash.ProgressBar()->value(), step.bar) << step.text;
        EXPECT_EQ(splash.StatusLabel()->text(), step.label) << step.text;
    }
}

// Once hidden, the splash no longer follows pushes: the label keeps Idle and the bar keeps 0.
TEST_F(SplashScreenTest, StopsListeningWhenHidden) {
    TSplashScreen splash;
    splash.hide();
    stack.Push("30##Later", this);
    EXPECT_EQ(splash.StatusLabel()->text(), "Idle");
    EXPECT_EQ(splash.ProgressBar()->value(), 0);
}

TEST_F(SplashScreenTest, StaysOnTopUnlessDebugging) {
    TSplashScreen normal;
    EXPECT_TRUE(normal.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    zuv::DebugMode = true;
    TSplashScreen debugging;
    EXPECT_FALSE(debugging.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Leaving the top changes only the window's stacking; the splash stays shown and still updates its
// label.
TEST_F(SplashScreenTest, LeavingTheTopKeepsItVisibleAndListening) {
    TSplashScreen splash;
    splash.SetStayOnTop(false);
    EXPECT_TRUE(splash.isVisible());
    stack.Push("20##Still here", this);
    EXPECT_EQ(splash.StatusLabel()->text(), "Still here");
}

TEST_F(SplashScreenTest, ShowsOneLogoByTheOemTag) {
    zuv::OEMName = "DEZAD";
    TSplashScreen dezad;
    EXPECT_TRUE(Shows(dezad, "DezadSplashImage"));
    EXPECT_FALSE(Shows(dezad, "VadezevoSplashImage"));
    zuv::OEMName = "VADEZEVO";
    TSplashScreen maker;
    EXPECT_TRUE(Shows(maker, "VadezevoSplashImage"));
    EXPECT_FALSE(Shows(maker, "DezadSplashImage"));
}

/*
 * Checks WholeOnScreen, a pure function that takes a window's client area, frame margins and
 * smallest size, along with the screen rectangles, and returns the client area placed so that the
 * whole frame lies on one screen. The expected results are worked out from the 1, 20, 1, 4 frame.
 * A window goes to the screen holding most of it, or to the first screen if it is on none. A
 * sizeable window larger than that screen also shrinks to fit, but never below its smallest size.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QMargins>
#include <QRect>

#include "support/RectText.h"
#include "ui/widgets/WholeOnScreen.h"

using zuv::test::RectText;

namespace {

// A frame of 1 pixel at the sides, 4 at the bottom and a 20-pixel title bar.
const QMargins Frame(1, 20, 1, 4);
const QList<QRect> OneScreen = {QRect(0, 0, 800, 600)};
// The second screen sits to the right of the first and is taller, so a window on it may reach y =
// 768.
const QList<QRect> TwoScreens = {QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)};

} // namespace

// Traces: the bottom edge 400 + 200 + 4 border overruns 600, so y becomes 396; the right edge 600
// + 300 + 1 overruns 800, so x becomes 499; the client at 0,0 moves to 1,20 so that the title bar
// shows; a window on no screen lands at the first screen's bottom right, 499,396.
TEST(WholeOnScreen, TheFrameTitleBarIncludedLiesOnTheScreenHoldingMostOfIt) {
    const struct {
        const char* name;
        QRect area;
        QList<QRect> screens;
        QRect expected;
    } cases[] = {
        {"on the screen: stays", {100, 100, 300, 200}, OneScreen, {100, 100, 300, 200}},
        {"frame just whole at the bottom right", {1, 20, 798, 576}, OneScreen, {1, 20, 798, 576}},
        {"bottom border past the screen: up to its edge",
         {50, 400, 300, 200},
         OneScreen,
         {50, 396, 300, 200}},
        {"right border past the screen: back to its edge",
         {600, 100, 300, 200},
         OneScreen,
         {499, 100, 300, 200}},
        {"client at 0,0: title bar above the screen",
         {0, 0, 300, 200},
         OneScreen,
         {1, 20, 300, 200}},
        {"left of the screen: to its edge", {-100, 50, 300, 200}, OneScreen, {1, 50, 300, 200}},
        {"larger than the screen: its corner, title bar first",
         {10, 30, 900, 700},
         OneScreen,
         {1, 20, 900, 700}},
        {"mostly on the second screen: kept there",
         {1300, 300, 400, 200},
         TwoScreens,
         {1300, 300, 400, 200}},
        {"past the second screen's bottom: up to its edge",
         {1000, 700, 400, 200},
         TwoScreens,
         {1000, 564, 400, 200}},
        {"on no screen: the first one", {5000, 5000, 300, 200}, TwoScreens, {499, 396, 300, 200}},
    };
    for (const auto& c : cases) {
        // The default QSize is invalid, and with it a window larger than the screen keeps its
        // size, as the 900x700 case shows.
        const zuv::ui::WindowShape shape{c.area, Frame, {}};
        EXPECT_EQ(RectText(zuv::ui::WholeOnScreen(shape, c.screens)), RectText(c.expected))
            << c.name;
    }
}

// A window that may be sized and is larger than the screen (one stored as large as the screen,
// frame left out) shrinks until its frame fits, but never below its smallest size.
TEST(WholeOnScreen, ASizeableWindowLargerThanTheScreenShrinksToFitIt) {
    const struct {
        const char* name;
        QRect area;
        QSize smallest;
        QList<QRect> screens;
        // Traces: 800x600 less the frame gives 798x576 at 1,20; a smallest width of 850 keeps the
        // width at 850 while the height still drops to 576; 1100x900 overlaps the second screen by
        // 1000 pixels against 100, so it fits 1024 - 2 by 768 - 24, at 801,20.
        QRect expected;
    } cases[] = {
        {"as large as the screen", {0, 0, 800, 600}, {200, 100}, OneScreen, {1, 20, 798, 576}},
        {"no smallest size", {0, 0, 800, 600}, {0, 0}, OneScreen, {1, 20, 798, 576}},
        {"smaller than the screen: keeps its size",
         {0, 0, 500, 400},
         {0, 0},
         OneScreen,
         {1, 20, 500, 400}},
        {"its smallest size wider than the screen",
         {10, 30, 900, 700},
         {850, 300},
         OneScreen,
         {1, 20, 850, 576}},
        {"mostly on the second screen: fits that one",
         {700, 100, 1100, 900},
         {0, 0},
         TwoScreens,
         {801, 20, 1022, 744}},
    };
    for (const auto& c : cases) {
        // A smallest size of 0,0 is valid, so the window counts as sizeable and may shrink.
        const zuv::ui::WindowShape shape{c.area, Frame, c.smallest};
        EXPECT_EQ(RectText(zuv::ui::WholeOnScreen(shape, c.screens)), RectText(c.expected))
            << c.name;
    }
}

#include <gtest/gtest.h>

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <string>

#include "ui/widgets/WholeOnScreen.h"

namespace {

std::string Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

} // namespace

// A frame of 1 pixel at the sides, 4 at the bottom and a 20-pixel title bar.
TEST(WholeOnScreen, TheFrameTitleBarIncludedLiesOnTheScreenHoldingMostOfIt) {
    const QMargins frame(1, 20, 1, 4);
    const QList<QRect> one = {QRect(0, 0, 800, 600)};
    const QList<QRect> two = {QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)};
    const struct {
        const char* name;
        QRect area;
        bool sizeable;
        QList<QRect> screens;
        QRect expected;
    } cases[] = {
        {"on the screen: stays", {100, 100, 300, 200}, false, one, {100, 100, 300, 200}},
        {"frame just whole at the bottom right", {1, 20, 798, 576}, true, one, {1, 20, 798, 576}},
        {"bottom border past the screen: to the corner",
         {50, 400, 300, 200},
         false,
         one,
         {1, 20, 300, 200}},
        {"client at 0,0: title bar above the screen",
         {0, 0, 300, 200},
         false,
         one,
         {1, 20, 300, 200}},
        {"left of the screen: to its edge", {-100, 50, 300, 200}, false, one, {1, 50, 300, 200}},
        {"larger than the screen, sizeable: made smaller",
         {10, 30, 5000, 5000},
         true,
         one,
         {1, 20, 798, 576}},
        {"larger than the screen, fixed: its corner",
         {10, 30, 900, 700},
         false,
         one,
         {1, 20, 900, 700}},
        {"mostly on the second screen: kept there",
         {1300, 300, 400, 200},
         false,
         two,
         {1300, 300, 400, 200}},
        {"past the second screen's bottom: its corner",
         {1000, 700, 400, 200},
         false,
         two,
         {801, 20, 400, 200}},
        {"on no screen: the first one", {5000, 5000, 300, 200}, false, two, {1, 20, 300, 200}},
    };
    for (const auto& c : cases) {
        const zuv::ui::WindowShape shape{c.area, frame, QSize(100, 100), c.sizeable};
        EXPECT_EQ(Text(zuv::ui::WholeOnScreen(shape, c.screens)), Text(c.expected)) << c.name;
    }
}

TEST(WholeOnScreen, NeverSmallerThanTheWindowsMinimum) {
    const zuv::ui::WindowShape shape{
        {0, 0, 2000, 2000}, QMargins(1, 20, 1, 4), QSize(900, 700), true};
    EXPECT_EQ(Text(zuv::ui::WholeOnScreen(shape, {QRect(0, 0, 800, 600)})),
              Text({1, 20, 900, 700}));
}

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
        QList<QRect> screens;
        QRect expected;
    } cases[] = {
        {"on the screen: stays", {100, 100, 300, 200}, one, {100, 100, 300, 200}},
        {"frame just whole at the bottom right", {1, 20, 798, 576}, one, {1, 20, 798, 576}},
        {"bottom border past the screen: up to its edge",
         {50, 400, 300, 200},
         one,
         {50, 396, 300, 200}},
        {"right border past the screen: back to its edge",
         {600, 100, 300, 200},
         one,
         {499, 100, 300, 200}},
        {"client at 0,0: title bar above the screen", {0, 0, 300, 200}, one, {1, 20, 300, 200}},
        {"left of the screen: to its edge", {-100, 50, 300, 200}, one, {1, 50, 300, 200}},
        {"larger than the screen: its corner, title bar first",
         {10, 30, 900, 700},
         one,
         {1, 20, 900, 700}},
        {"mostly on the second screen: kept there",
         {1300, 300, 400, 200},
         two,
         {1300, 300, 400, 200}},
        {"past the second screen's bottom: up to its edge",
         {1000, 700, 400, 200},
         two,
         {1000, 564, 400, 200}},
        {"on no screen: the first one", {5000, 5000, 300, 200}, two, {499, 396, 300, 200}},
    };
    for (const auto& c : cases) {
        const zuv::ui::WindowShape shape{c.area, frame};
        EXPECT_EQ(Text(zuv::ui::WholeOnScreen(shape, c.screens)), Text(c.expected)) << c.name;
    }
}

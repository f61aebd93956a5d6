/*
 * Checks that CentreOnScreen, and the about and load forms when they are shown, put a window at
 * the primary screen's centre as Centred computes it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/ScreenCentre.h"
#include "ui/TAboutForm.h"
#include "ui/TLoadFileForm.h"

namespace {

// The forms' rule: screen half less own half, each rounded down.
QPoint Centred(const QWidget& form) {
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    // For example, a screen 1920 wide and a form 225 wide give 960 - 112 = 848, while halving the
    // difference would give 847.
    return {area.left() + area.width() / 2 - form.width() / 2,
            area.top() + area.height() / 2 - form.height() / 2};
}

} // namespace

TEST(ScreenCentre, HalvesTheScreenAndTheFormSeparately) {
    for (const QSize size : {QSize(225, 228), QSize(632, 456), QSize(303, 23)}) {
        QWidget form;
        form.resize(size);
        zuv::ui::CentreOnScreen(form);
        EXPECT_EQ(form.pos(), Centred(form)) << size.width() << "x" << size.height();
    }
}

TEST(ScreenCentre, AboutBoxIsCentredWhenShown) {
    zuv::ui::TAboutForm form;
    // The form is moved to the origin first, so a centred position can only come from showing it.
    form.move(0, 0);
    form.show();
    EXPECT_EQ(form.pos(), Centred(form));
}

TEST(ScreenCentre, LoadFormIsCentredWhenShownWithoutAStoredPlacement) {
    zuv::ui::TLoadFileForm load;
    load.move(0, 0);
    load.show();
    EXPECT_EQ(load.pos(), Centred(load));
}

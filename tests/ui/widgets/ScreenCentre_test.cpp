#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "support/ScopedConfig.h"
#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/dialogs/TAboutForm.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/dialogs/TSaveFileForm.h"
#include "ui/widgets/ScreenCentre.h"

namespace {

// The forms' rule: screen half less own half, each rounded down.
QPoint Centred(const QWidget& form) {
    const QRect area = QGuiApplication::primaryScreen()->geometry();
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

// A form that was never placed opens where its rule says, also with a store that holds nothing
// for it; a stored placement is used as stored.
class FirstPlacement : public ::testing::Test {
protected:
    // The window the user works in, well away from the screen's middle and its corner.
    FirstPlacement() {
        opener_.setWindowTitle("Opener");
        opener_.setGeometry(40, 60, 500, 400);
        opener_.show();
        opener_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&opener_));
    }

    static QPoint Over(const QWidget& opener, const QWidget& form) {
        const QRect area = opener.frameGeometry();
        return {area.left() + area.width() / 2 - form.width() / 2,
                area.top() + area.height() / 2 - form.height() / 2};
    }

    zuv::test::ScopedConfig config_;
    QWidget opener_;
};

TEST_F(FirstPlacement, DialogsWithoutARuleOpenOverTheWindowThatOpenedThem) {
    zuv::ui::TSaveFileForm save(&opener_);
    save.show();
    EXPECT_EQ(save.pos(), Over(opener_, save));

    zuv::ui::TBufferSearchForm search;
    search.show();
    EXPECT_EQ(search.pos(), Over(opener_, search));
}

TEST_F(FirstPlacement, DialogsCentredOnTheScreenStayThere) {
    zuv::ui::TLoadFileForm load(&opener_);
    load.show();
    EXPECT_EQ(load.pos(), Centred(load));
}

TEST_F(FirstPlacement, AStoredPlacementIsUsedAsStored) {
    // The window's own area, without its frame, both ways.
    zuv::ui::TSaveFileForm first(&opener_);
    first.show();
    first.setGeometry(QRect(QPoint(123, 234), first.size()));
    first.hide();
    EXPECT_EQ(config_.Config().ReadString("SaveFileForm", "Left"), "123");
    EXPECT_EQ(config_.Config().ReadString("SaveFileForm", "Top"), "234");
    zuv::ui::TSaveFileForm next(&opener_);
    next.show();
    EXPECT_EQ(next.geometry().topLeft(), QPoint(123, 234));
}

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "support/ScopedConfig.h"
#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/widgets/FormPlacement.h"

namespace {

std::string SizeText(const QWidget& form) {
    return std::to_string(form.width()) + "x" + std::to_string(form.height());
}

} // namespace

// A session that holds a sizeable form's size but not its place (written by hand, or by an older
// version) opens the form at that size, in its first place.
TEST(FormPlacement, AStoredSizeWithoutAPlaceOpensTheFormAtThatSize) {
    zuv::test::ScopedConfig config("BufferSearchForm.Width=520\r\nBufferSearchForm.Height=330\r\n");
    zuv::ui::TBufferSearchForm search;
    ASSERT_NE(search.minimumSize(), search.maximumSize()) << "a sizeable form";
    ASSERT_NE(SizeText(search), "520x330") << "choose a size the form does not have already";
    search.show();
    EXPECT_EQ(SizeText(search), "520x330");
}

// A window closed while maximised comes back at its normal place and size, not at the size of
// the whole screen without being maximised.
TEST(FormPlacement, AMaximisedWindowStoresItsNormalPlace) {
    zuv::test::ScopedConfig config;
    QWidget form;
    form.setObjectName("SomeForm");
    form.setGeometry(60, 70, 300, 200);
    form.show();
    form.showMaximized();
    ASSERT_TRUE(form.isMaximized());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.geometry() != QRect(60, 70, 300, 200); }));
    zuv::ui::SaveFormPlacement(form);
    EXPECT_EQ(config.Config().ReadString("SomeForm", "Top"), "70");
    EXPECT_EQ(config.Config().ReadString("SomeForm", "Left"), "60");
    EXPECT_EQ(config.Config().ReadString("SomeForm", "Width"), "300");
    EXPECT_EQ(config.Config().ReadString("SomeForm", "Height"), "200");
}

// The Auto Secure dialog, opened through the library's extra function.
#include <gtest/gtest.h>

#include <QApplication>

#include "devlib/FrameworkRecorder.h"
#include "devlib/VelnorLibrary.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/WholeCaptions.h"
#include "ui/widgets/DialogUnits.h"

#include "devlib/DialogDriver.h"

namespace zuv::test {
namespace {

class TAutoSecFTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(library.SetupFramework(FrameworkRecorder::Structure()), ZUV_TRUE);
    }

    // Opens the dialog, sets the check box, closes it with the button; returns whether the
    // box was ticked when the dialog opened (the Auto Secure flag at that moment).
    bool Open(bool tick, const char* button) {
        bool shownTicked = false;
        WhenDialogOpens([&](QDialog& dialog) {
            auto& box = Child<QCheckBox>(dialog, "CheckBox");
            shownTicked = box.isChecked();
            box.setChecked(tick);
            Child<QPushButton>(dialog, button).click();
        });
        EXPECT_EQ(library.miscFunctDispatch(1), 0);
        return shownTicked;
    }

    FrameworkRecorder recorder;
    ScriptedMessageBoxes boxes;
    VelnorLibrary library;
};

// The places are those given at the default font; CTest runs this at other screens' dots per
// inch and scale factors too, where they grow with the dialog's font.
TEST_F(TAutoSecFTest, HasItsCaptionAndLayout) {
    WhenDialogOpens([](QDialog& dialog) {
        const ui::DialogUnits units(QApplication::font());
        EXPECT_EQ(dialog.objectName(), "AutoSecF");
        EXPECT_EQ(dialog.windowTitle(), "Auto Secure ");
        // The group and the dialog may widen with the check box's caption.
        const auto expectPlace = [](const QWidget& control, const QRect& given) {
            EXPECT_EQ(control.pos(), given.topLeft()) << control.objectName().toStdString();
            EXPECT_EQ(control.height(), given.height()) << control.objectName().toStdString();
            EXPECT_GE(control.width(), given.width()) << control.objectName().toStdString();
        };
        expectPlace(dialog, QRect(dialog.pos(), units.Size({200, 108})));
        EXPECT_EQ(Child<QPushButton>(dialog, "Ok").geometry(), units.Place({40, 78, 75, 25}));
        EXPECT_EQ(Child<QPushButton>(dialog, "Ok").toolTip(), "Apply the selected option");
        EXPECT_EQ(Child<QPushButton>(dialog, "Cancel").geometry(), units.Place({120, 78, 75, 25}));
        auto& group = Child<QGroupBox>(dialog, "GroupBox1");
        EXPECT_EQ(group.title(), "Option");
        expectPlace(group, units.Place({8, 8, 185, 57}));
        auto& box = Child<QCheckBox>(dialog, "CheckBox");
        EXPECT_EQ(box.text(), "Auto Secure After Program");
        EXPECT_EQ(box.parentWidget(), &group);
        expectPlace(box, units.Place({8, 24, 169, 17}));
        EXPECT_EQ(ClippedControls(dialog).join("\n").toStdString(), "");
        dialog.reject();
    });
    library.miscFunctDispatch(1);
}

TEST_F(TAutoSecFTest, OnlyOkChangesTheOption) {
    EXPECT_FALSE(Open(true, "Cancel"));
    EXPECT_FALSE(Open(true, "Ok"));
    EXPECT_TRUE(Open(true, "Cancel"));
    EXPECT_TRUE(Open(false, "Ok"));
    EXPECT_FALSE(Open(false, "Cancel"));
}

} // namespace
} // namespace zuv::test

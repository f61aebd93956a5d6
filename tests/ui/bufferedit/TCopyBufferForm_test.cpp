#include <gtest/gtest.h>

#include <QTest>

#include "support/ScriptedMessageBoxes.h"
#include "ui/bufferedit/TCopyBufferForm.h"
#include "ui/widgets/THexEdit.h"

using zuv::platform::IdNo;
using zuv::platform::IdYes;
using zuv::test::ScriptedMessageBoxes;
using zuv::ui::TCopyBufferForm;
using zuv::ui::THexEdit;

namespace {

// A shown, active dialog with the three addresses; the buffer ends at 0xFFFF.
class CopyDialog : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBufferEndSource([] { return 0xFFFFu; });
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void Set(uint32_t start, uint32_t end, uint32_t dest) {
        form.StartAddress()->SetValue(start);
        form.EndAddress()->SetValue(end);
        form.DestAddress()->SetValue(dest);
    }

    // Moves the focus the way Tab does, from a control without handlers.
    void Enter(THexEdit* field) {
        form.findChild<QWidget*>("OKBtn")->setFocus(Qt::TabFocusReason);
        field->setFocus(Qt::TabFocusReason);
    }

    TCopyBufferForm form;
};

} // namespace

TEST_F(CopyDialog, StartsWithItsFields) {
    EXPECT_EQ(form.windowTitle(), "Copy Block");
    TCopyBufferForm fresh;
    EXPECT_EQ(fresh.StartAddress()->text(), "DDDDDDDD");
    EXPECT_EQ(fresh.EndAddress()->text(), "00000000");
}

TEST_F(CopyDialog, StartAboveEndAsksAndYesMovesTheEnd) {
    Set(0x80, 0x80, 0);
    Enter(form.StartAddress());
    form.StartAddress()->SetValue(0x100);
    ScriptedMessageBoxes boxes({IdYes});
    Enter(form.DestAddress());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Invalid Start Address");
    EXPECT_EQ(boxes.Boxes()[0].buttons, zuv::platform::MsgButtons::YesNo);
    EXPECT_NE(boxes.Boxes()[0].text.find("previous value of 0x00000080)"), std::string::npos);
    EXPECT_EQ(form.EndAddress()->GetValue(), 0x100u);
    EXPECT_EQ(form.StartAddress()->GetValue(), 0x100u);
}

TEST_F(CopyDialog, NoPutsBackTheStartTheFieldHadWhenEntered) {
    Set(0x40, 0x80, 0);
    Enter(form.StartAddress());
    form.StartAddress()->SetValue(0x100);
    ScriptedMessageBoxes boxes({IdNo});
    Enter(form.EndAddress());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(form.StartAddress()->GetValue(), 0x40u);
    EXPECT_EQ(form.EndAddress()->GetValue(), 0x80u);
}

TEST_F(CopyDialog, EndIsKeptWithinTheBuffer) {
    Set(0x1000, 0x1FFF, 0);
    Enter(form.EndAddress());
    form.EndAddress()->SetValue(0x12345);
    ScriptedMessageBoxes boxes;
    Enter(form.DestAddress());
    EXPECT_EQ(form.EndAddress()->GetValue(), 0xFFFFu);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CopyDialog, DestinationIsMovedSoTheBlockEndsAtTheBufferEnd) {
    struct Case {
        uint32_t dest;
        uint32_t expected;
    };
    const Case cases[] = {{0xF800, 0xF000}, {0xF000, 0xF000}, {0x0100, 0x0100}};
    for (const Case& c : cases) {
        Set(0x1000, 0x1FFF, c.dest);
        Enter(form.DestAddress());
        Enter(form.StartAddress());
        EXPECT_EQ(form.DestAddress()->GetValue(), c.expected) << std::hex << c.dest;
    }
}

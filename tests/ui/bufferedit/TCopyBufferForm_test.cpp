/*
 * Tests the copy-block dialog's checks on its start, end and destination address fields, which run
 * as focus moves between fields. The fixture shows and activates the dialog with a buffer that
 * ends at 0xFFFF, and Enter moves the focus through the OK button so that the field being entered
 * records its value and the field being left is checked. ScriptedMessageBoxes records each box and
 * answers it with the buttons it was given, in order. The checks clamp the end to the buffer, move
 * the destination so the block fits, and ask before fixing a start that lies past the end.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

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
        // The buffer end reported here, 0xFFFF, is the limit for the end field and for the last
        // byte of the copied block.
        form.SetBufferEndSource([] { return 0xFFFFu; });
        form.show();
        form.activateWindow();
        // Focus changes deliver focus events only to an active window, so every Enter below
        // depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void Set(uint32_t start, uint32_t end, uint32_t dest) {
        form.StartAddress()->SetValue(start);
        form.EndAddress()->SetValue(end);
        form.DestAddress()->SetValue(dest);
    }

    // Moves the focus the way Tab does, from a control without handlers.
    void Enter(THexEdit* field) {
        // Going through OK first makes the field get a fresh focus-in even if it already had the
        // focus, so its value on entry is recorded again.
        form.findChild<QWidget*>("OKBtn")->setFocus(Qt::TabFocusReason);
        field->setFocus(Qt::TabFocusReason);
    }

    TCopyBufferForm form;
};

} // namespace

TEST_F(CopyDialog, StartsWithItsFields) {
    EXPECT_EQ(form.windowTitle(), "Copy Block");
    TCopyBufferForm fresh;
    // A fresh dialog shows the start as DDDDDDDD and the end as zeros before any value is set.
    EXPECT_EQ(fresh.StartAddress()->text(), "DDDDDDDD");
    EXPECT_EQ(fresh.EndAddress()->text(), "00000000");
}

TEST_F(CopyDialog, StartAboveEndAsksAndYesMovesTheEnd) {
    // Start and end are both 0x80 when the start field is entered; the start then becomes 0x100,
    // past the end, so leaving it asks, and Yes moves the end up to 0x100 while the message quotes
    // the old 0x80.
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
    // The start was 0x40 when its field was entered, so No puts back 0x40 and not the 0x100 that
    // was typed afterwards, and the end stays 0x80.
    Set(0x40, 0x80, 0);
    Enter(form.StartAddress());
    form.StartAddress()->SetValue(0x100);
    ScriptedMessageBoxes boxes({IdNo});
    Enter(form.EndAddress());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(form.StartAddress()->GetValue(), 0x40u);
    EXPECT_EQ(form.EndAddress()->GetValue(), 0x80u);
}

// A block of one byte (start equal to end) is a block: leaving either field asks nothing and
// keeps both; only a start past the end asks, whichever field is left.
TEST_F(CopyDialog, OnlyAStartPastTheEndAsks) {
    const struct {
        const char* name;
        uint32_t start;
        uint32_t end; // as typed; an end past the buffer's becomes the buffer's
        bool leaveStart;
        bool asked;
    } cases[] = {
        {"start equal to end, start left", 0x100, 0x100, true, false},
        {"start equal to end, end left", 0x100, 0x100, false, false},
        {"end past the buffer, kept at the start", 0xFFFF, 0x12345, false, false},
        {"start one past end, start left", 0x101, 0x100, true, true},
        {"start one past end, end left", 0x101, 0x100, false, true},
        {"start below end", 0x0FF, 0x100, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from zeros so that the value recorded on entry is the same each time.
        Set(0, 0, 0);
        THexEdit* left = c.leaveStart ? form.StartAddress() : form.EndAddress();
        Enter(left);
        form.StartAddress()->SetValue(c.start);
        form.EndAddress()->SetValue(c.end);
        ScriptedMessageBoxes boxes({IdNo});
        Enter(form.DestAddress());
        EXPECT_EQ(boxes.Boxes().size(), c.asked ? 1u : 0u);
        if (!c.asked) {
            EXPECT_EQ(form.StartAddress()->GetValue(), c.start);
            // An end past the buffer is clamped to 0xFFFF, so 0xFFFF with a typed 0x12345 leaves
            // start equal to end and nothing is asked.
            EXPECT_EQ(form.EndAddress()->GetValue(), std::min(c.end, 0xFFFFu));
        }
    }
}

TEST_F(CopyDialog, EndIsKeptWithinTheBuffer) {
    Set(0x1000, 0x1FFF, 0);
    Enter(form.EndAddress());
    // An end past 0xFFFF is clamped quietly when the field is left, with no box shown.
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
    // The block 0x1000..0x1FFF is 0x1000 bytes long, so a destination of 0xF800 would end at
    // 0x107FF. It is pulled back to 0xF000, whose block ends exactly at 0xFFFF. 0xF000 and 0x0100
    // already fit and are kept.
    const Case cases[] = {{0xF800, 0xF000}, {0xF000, 0xF000}, {0x0100, 0x0100}};
    for (const Case& c : cases) {
        Set(0x1000, 0x1FFF, c.dest);
        // Entering and then leaving the destination field runs its check.
        Enter(form.DestAddress());
        Enter(form.StartAddress());
        EXPECT_EQ(form.DestAddress()->GetValue(), c.expected) << std::hex << c.dest;
    }
}

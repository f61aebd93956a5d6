/*
 * Tests TDialogForms, which holds the splits, fill, search and copy dialogs and answers what each
 * one holds on OK, or nothing on Cancel. Each dialog runs modally, so WhenShown queues its action
 * on a zero-delay timer that fires inside the dialog's own event loop and then clicks a button to
 * end it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "framework/buffer/TDevGeometry.h"
#include "support/ScopedConfig.h"
#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/bufferedit/TCopyBufferForm.h"
#include "ui/bufferedit/TFillForm.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/dialogs/TSplitsForm.h"
#include "ui/widgets/THexEdit.h"

using zuv::TDevGeometry;
using zuv::test::ScopedConfig;
using zuv::ui::TAddressRange;
using zuv::ui::TDialogForms;

namespace {

// The main window's buffer end, which bounds the copy dialog.
uint32_t BufferEnd() {
    // Passed to TDialogForms as the bound; the copy test's 0x1FF range and 0x300 destination lie
    // below it.
    return 0xFFFF;
}

// Acts on the modal dialog once it runs, then presses one of its buttons.
void WhenShown(QDialog& dialog, std::function<void()> act, const char* button) {
    // The dialog is the timer's context, so the call is dropped if the dialog is destroyed first;
    // a zero delay fires once an event loop runs, here the one the modal dialog starts.
    QTimer::singleShot(0, &dialog, [&dialog, act, button] {
        act();
        dialog.findChild<QPushButton*>(button)->click();
    });
}

} // namespace

// Two splits of an 8-bit device; typing 2 and pressing BitBtn1 answers that split with one set,
// while the geometry passed in still reports its selected split as 1.
TEST(TDialogForms, SplitsDialogAnswersItsFourNumbersOnlyOnOk) {
    TDevGeometry geometry;
    geometry.SetWordBits(8);
    geometry.SetSplits(2);
    TDialogForms dialogs(BufferEnd);
    auto* selected = dialogs.Splits().findChild<QLineEdit*>("SplitDevBox");
    WhenShown(
        dialogs.Splits(), [selected] { selected->setText("2"); }, "BitBtn1");
    const auto counts = dialogs.ChooseSplits(geometry);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->Splits, 2);
    EXPECT_EQ(counts->SelectedSplit, 2);
    EXPECT_EQ(counts->Sets, 1);
    EXPECT_EQ(counts->SelectedSet, 1);
    EXPECT_EQ(geometry.SelectedSplit(), 1);

    // BitBtn2 ends the dialog with no answer.
    WhenShown(
        dialogs.Splits(), [] {}, "BitBtn2");
    EXPECT_FALSE(dialogs.ChooseSplits(geometry));
}

TEST(TDialogForms, FillDialogTakesThePresetRangeAndAnswersThePattern) {
    ScopedConfig session;
    TDialogForms dialogs(BufferEnd);
    auto* text = dialogs.Fill().FillDataBox();
    WhenShown(
        dialogs.Fill(), [text] { text->setText("'A'42"); }, "OKButton");
    const auto fill = dialogs.RunFillDialog(TAddressRange{0x10, 0x20});
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->Range.Start, 0x10u);
    EXPECT_EQ(fill->Range.End, 0x20u);
    EXPECT_EQ(fill->Pattern, (std::vector<uint8_t>{'A', 'B'}));

    // Without a preset the fields keep what they held.
    WhenShown(
        dialogs.Fill(), [] {}, "CancelButton");
    // The end field still holds 0x20 from the preset of the first run.
    EXPECT_FALSE(dialogs.RunFillDialog(std::nullopt));
    EXPECT_EQ(dialogs.Fill().ToPointer()->GetValue(), 0x20u);
}

TEST(TDialogForms, SearchAndCopyDialogsAnswerWhatTheyHold) {
    ScopedConfig session;
    TDialogForms dialogs(BufferEnd);
    auto* text = dialogs.BufferSearch().SearchBox();
    WhenShown(
        dialogs.BufferSearch(), [text] { text->setText("0D0A"); }, "OKBtn");
    ASSERT_TRUE(dialogs.RunSearchDialog(TAddressRange{0, 0xFF}));
    // Moves only the start; the end and the parsed bytes 0D 0A stay as the dialog answered them.
    dialogs.SetSearchStart(0x41);
    const auto search = dialogs.SearchRequest();
    EXPECT_EQ(search.Range.Start, 0x41u);
    EXPECT_EQ(search.Range.End, 0xFFu);
    EXPECT_EQ(search.Data, (std::vector<uint8_t>{0x0D, 0x0A}));

    auto* dest = dialogs.CopyBuffer().DestAddress();
    WhenShown(
        dialogs.CopyBuffer(), [dest] { dest->SetValue(0x300); }, "OKBtn");
    // The source comes from the preset range and the destination from the typed address.
    const auto copy = dialogs.RunCopyDialog(TAddressRange{0x100, 0x1FF});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Source.Start, 0x100u);
    EXPECT_EQ(copy->Source.End, 0x1FFu);
    EXPECT_EQ(copy->Destination, 0x300u);
}

/*
 * Tests TSplitsForm, which shows a TDevGeometry's word width, splits and sets as a sentence, as
 * count fields with up-down controls, and as a picture of chips that can be clicked. Each test
 * builds a geometry with Geometry, hands the form a pointer to it and shows the form. The last
 * test shows that every showing reads the geometry again, so edits made before a reject are lost.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "framework/buffer/TDevGeometry.h"
#include "ui/dialogs/TSplitsForm.h"
#include "ui/widgets/TUpDown.h"

using zuv::TDevGeometry;
using zuv::ui::TSplitsForm;

namespace {

// The device size is fixed at 0x2000; the other arguments go to the setters in the order given.
TDevGeometry Geometry(int bits, int splits, int split, int sets, int set) {
    TDevGeometry geometry;
    geometry.SetWordBits(bits);
    geometry.SetDeviceSize(0x2000);
    geometry.SetSplits(splits);
    geometry.SetSelectedSplit(split);
    geometry.SetSets(sets);
    geometry.SetSelectedSet(set);
    return geometry;
}

// Finds a field by its object name; returns null if no such child exists.
QLineEdit* Field(TSplitsForm& form, const char* name) {
    return form.findChild<QLineEdit*>(name);
}

} // namespace

// The data path is bits times splits, for example 8 × 2 = 16 and 12 × 4 = 48; a single split reads
// "written directly into one" device, and counts and positions are spelled out as words.
TEST(TSplitsForm, DescribesTheChoiceInOneSentence) {
    struct Case {
        int bits, splits, split, sets, set;
        const char* sentence;
    };
    const Case cases[] = {
        {8, 1, 1, 1, 1,
         "8-Bit Data path, written directly into one 8-Bit device, one set total, first device "
         "of first set selected."},
        {8, 2, 2, 3, 3,
         "16-Bit Data path, split across two 8-Bit devices, three sets total, second device of "
         "third set selected."},
        {16, 1, 1, 2, 1,
         "16-Bit Data path, written directly into one 16-Bit device, two sets total, first "
         "device of first set selected."},
        {8, 8, 8, 8, 5,
         "64-Bit Data path, split across eight 8-Bit devices, eight sets total, eighth device of "
         "fifth set selected."},
        {12, 4, 3, 1, 1,
         "48-Bit Data path, split across four 12-Bit devices, one set total, third device of "
         "first set selected."},
    };
    // A new form for each case, so no state carries over from the previous case.
    for (const Case& c : cases) {
        const TDevGeometry geometry = Geometry(c.bits, c.splits, c.split, c.sets, c.set);
        TSplitsForm form;
        form.SetGeometry(&geometry);
        form.show();
        EXPECT_EQ(form.Description().toStdString(), c.sentence);
        EXPECT_EQ(form.Splits(), c.splits);
        EXPECT_EQ(form.SelectedSplit(), c.split);
        EXPECT_EQ(form.Sets(), c.sets);
        EXPECT_EQ(form.SelectedSet(), c.set);
    }
}

// Lowering splits from 4 to 2 pulls selection 3 down to 2 and sets the maximum to 2; raising to 6
// keeps 2 and widens the maximum to 6.
TEST(TSplitsForm, CountFieldsKeepTheSelectionWithinTheCount) {
    const TDevGeometry geometry = Geometry(8, 4, 3, 1, 1);
    TSplitsForm form;
    form.SetGeometry(&geometry);
    form.show();
    Field(form, "SplitsBox")->setText("2");
    EXPECT_EQ(Field(form, "SplitDevBox")->text(), "2");
    EXPECT_EQ(form.SplitDevUpDown()->Max(), 2);
    Field(form, "SplitsBox")->setText("6");
    EXPECT_EQ(Field(form, "SplitDevBox")->text(), "2");
    EXPECT_EQ(form.SplitDevUpDown()->Max(), 6);

    // Sets is capped at 8, text that is not a number becomes 1, a split above the maximum 6
    // becomes 6, and set 0 is raised to 1.
    Field(form, "SetsBox")->setText("9");
    EXPECT_EQ(Field(form, "SetsBox")->text(), "8");
    Field(form, "SetsBox")->setText("x");
    EXPECT_EQ(Field(form, "SetsBox")->text(), "1");
    Field(form, "SplitDevBox")->setText("7");
    EXPECT_EQ(Field(form, "SplitDevBox")->text(), "6");
    Field(form, "SetDevBox")->setText("0");
    EXPECT_EQ(Field(form, "SetDevBox")->text(), "1");
}

TEST(TSplitsForm, ChipsAreFoundUnderTheMouseAndTheLowerRowWinsOnTheSharedLine) {
    const TDevGeometry geometry = Geometry(8, 8, 1, 8, 1);
    TSplitsForm form;
    form.SetGeometry(&geometry);
    form.show();
    // Chip origins step 11 pixels across and 12 down: (87 − 10) / 7 = 11, (112 − 28) / 7 = 12.
    EXPECT_EQ(form.ChipOrigin({0, 0}), QPoint(10, 28));
    EXPECT_EQ(form.ChipOrigin({7, 7}), QPoint(87, 112));
    struct Case {
        int x, y;
        int column, row; // -1: no chip
    };
    // x = 8 misses column 0 but x = 9 hits it, x = 19 is the gap before column 1 at 20, y = 39 is
    // the line rows 0 and 1 share and goes to row 1, and the last two points lie above and to the
    // right of all chips.
    const Case cases[] = {{13, 33, 0, 0}, {9, 28, 0, 0},   {8, 28, -1, -1}, {88, 115, 7, 7},
                          {13, 38, 0, 0}, {13, 39, 0, 1},  {13, 40, 0, 1},  {19, 30, -1, -1},
                          {20, 30, 1, 0}, {50, 2, -1, -1}, {96, 50, -1, -1}};
    for (const Case& c : cases) {
        const auto chip = form.ChipAt(c.x, c.y);
        EXPECT_EQ(chip ? chip->Column : -1, c.column) << c.x << "," << c.y;
        EXPECT_EQ(chip ? chip->Row : -1, c.row) << c.x << "," << c.y;
    }
}

TEST(TSplitsForm, ClickingAChipSelectsItsSplitAndSet) {
    const TDevGeometry geometry = Geometry(8, 2, 1, 3, 1);
    TSplitsForm form;
    form.SetGeometry(&geometry);
    form.show();
    auto* image = form.findChild<QLabel*>("Image1");
    // Two splits start at x = 43 and 54; the line y = 39 belongs to both rows 0 and 1.
    QTest::mouseMove(image, QPoint(56, 39));
    // Column 1 at x = 54 and the shared line resolving to row 1 give split 2 and set 2, both
    // counted from 1.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(56, 39));
    EXPECT_EQ(form.SelectedSplit(), 2);
    EXPECT_EQ(form.SelectedSet(), 2);
    // A click outside every chip leaves the selection unchanged.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(form.SelectedSplit(), 2);
    EXPECT_EQ(form.SelectedSet(), 2);
}

TEST(TSplitsForm, PictureShowsTheSelectedChipInGreenAndTheOthersFramed) {
    const TDevGeometry geometry = Geometry(8, 2, 2, 2, 1);
    TSplitsForm form;
    form.SetGeometry(&geometry);
    form.show();
    // With split 2 of set 1 selected, the chip at column 1, row 0 is filled green, chip corners
    // are drawn red, and the inside of an unselected chip is orange.
    const QImage& picture = form.Picture();
    // Columns at x = 43 and 54, rows at y = 28 and 40.
    EXPECT_EQ(picture.pixelColor(57, 33), QColor(0, 128, 0));
    EXPECT_EQ(picture.pixelColor(43, 28), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(45, 30), QColor(255, 128, 0));
    EXPECT_EQ(picture.pixelColor(54, 40), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(37, 6), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(39, 8), QColor(0, 0, 0));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(picture.pixelColor(20, 100), QColor(255, 255, 255));
}

TEST(TSplitsForm, EachShowingStartsFromTheGeometry) {
    const TDevGeometry geometry = Geometry(8, 2, 1, 1, 1);
    TSplitsForm form;
    form.SetGeometry(&geometry);
    form.show();
    Field(form, "SplitsBox")->setText("5");
    // Rejecting drops the edited count of 5; showing again reads 2 from the geometry, which the
    // edit never changed.
    form.reject();
    form.show();
    EXPECT_EQ(form.Splits(), 2);
    EXPECT_EQ(geometry.Splits(), 2);
}

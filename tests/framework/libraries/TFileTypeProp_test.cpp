/*
 * Tests TFileTypeProp, one property that a file type library declares in a PropStruct record. The
 * record is checked when built, and its fixed-width texts are read no further than their fields.
 * The value is taken from the session config's FTProperty group, or from the record's default. An
 * edit is held apart until Apply stores it or Revert drops it. A FakePropGrid stands in for the
 * property grid, with one editor per type: a list for booleans and choices, and a text field
 * otherwise. Record builds a valid record; the test fixture gives each test its own config session
 * and grid.
 */
#include "framework/libraries/TFileTypeProp.h"
#include "zuv/RecordField.h"

#include <cstring>
#include <gtest/gtest.h>

#include "framework/globals/EZuvError.h"
#include "support/FakePropGrid.h"
#include "support/ScopedConfig.h"

namespace zuv {
namespace {

using test::FakeEditor;
using test::FakePropGrid;

PropStruct Record(int8_t type, const char* name, const char* defaultValue,
                  const char* choices = "") {
    // Zero-filling first leaves every field not set below empty and terminated.
    PropStruct record = {};
    record.PropVersion = ZUV_PROP_VERSION;
    SetRecordField(record.PropName, name);
    SetRecordField(record.PropCaption, "Caption");
    SetRecordField(record.PropDescription, "Description");
    record.PropType = type;
    SetRecordField(record.PropChoices, choices);
    SetRecordField(record.PropDefault, defaultValue);
    return record;
}

class TFileTypePropTest : public ::testing::Test {
protected:
    test::ScopedConfig session;
    FakePropGrid grid;
};

TEST(TFileTypePropRecord, RefusesAMissingRecordOrAnotherVersion) {
    // Only the version in the record differs from a valid one, so the version check alone rejects
    // it.
    PropStruct record = Record(ZUV_PROP_INT, "Length", "16");
    record.PropVersion = 2;
    try {
        TFileTypeProp prop("T", &record);
        FAIL() << "a record of version 2 was taken";
    } catch (const EZuvError& e) {
        EXPECT_STREQ(e.what(), "Internal Error: FTProperty version number corrupt!");
    }
    try {
        TFileTypeProp prop("T", nullptr);
        FAIL() << "a missing record was taken";
    } catch (const EZuvError& e) {
        EXPECT_STREQ(e.what(), "Internal Error: passed NULL PropStruct param to TFileTypeProp()");
    }
}

TEST(TFileTypePropRecord, ReadsTextsNoFurtherThanTheirFields) {
    // The text fields are then filled to their full width with no terminator. Their lengths, 20,
    // 100 and 255, are the field sizes that reading stops at.
    PropStruct record = Record(-1, "", "");
    std::memset(record.PropName, 'N', sizeof record.PropName);
    std::memset(record.PropDefault, 'D', sizeof record.PropDefault);
    std::memset(record.PropChoices, 'C', sizeof record.PropChoices);
    TFileTypeProp prop("T", &record);
    EXPECT_EQ(prop.Name(), std::string(20, 'N'));
    EXPECT_EQ(prop.Choices(), std::string(100, 'C'));
    EXPECT_EQ(prop.DefaultValue(), std::string(255, 'D'));
    // An out-of-range type is kept as given, not refused.
    EXPECT_EQ(prop.Type(), -1);
    EXPECT_EQ(prop.Caption(), "Caption");
    EXPECT_EQ(prop.Description(), "Description");
}

TEST_F(TFileTypePropTest, TakesTheStoredValueOrElseTheDefault) {
    // The group write stores the key as "Intel HEX.Stored", the same layout the plain write below
    // spells out by hand.
    session.Config().WriteGroupString("FTProperty", "Intel HEX", "Stored", "32");
    session.Config().WriteString("FTProperty", "Intel HEX.Empty", "");
    PropStruct stored = Record(ZUV_PROP_INT, "Stored", "16");
    PropStruct empty = Record(ZUV_PROP_INT, "Empty", "16");
    PropStruct absent = Record(ZUV_PROP_INT, "Absent", "16");
    TFileTypeProp a("Intel HEX", &stored), b("Intel HEX", &empty), c("Intel HEX", &absent);
    EXPECT_EQ(a.Value(), "32");
    EXPECT_EQ(a.EditedValue(), "32");
    // An empty stored value counts as no value, so the default is taken, just as for the absent
    // key.
    EXPECT_EQ(b.Value(), "16");
    EXPECT_EQ(c.Value(), "16");
    EXPECT_EQ(c.FileTypeName(), "Intel HEX");
}

TEST_F(TFileTypePropTest, ApplyStoresTheEditAndRevertDropsIt) {
    PropStruct record = Record(ZUV_PROP_STRING, "Title", "none");
    TFileTypeProp prop("T", &record);
    // Apply with no edit still writes the current value, here the default.
    prop.Apply(); // unchanged, still stored
    EXPECT_EQ(session.Config().ReadGroupString("FTProperty", "T", "Title"), "none");

    prop.BeginEdit(&grid, 0, 0, 10, 10);
    grid.editor->text = "edited";
    prop.EndEdit();
    prop.Revert();
    EXPECT_EQ(prop.EditedValue(), "none");

    prop.BeginEdit(&grid, 0, 0, 10, 10);
    grid.editor->text = "kept";
    prop.EndEdit();
    // EndEdit changes only the edited value; Value stays the stored one until Apply.
    EXPECT_EQ(prop.Value(), "none");
    prop.Apply();
    EXPECT_EQ(prop.Value(), "kept");
    EXPECT_EQ(session.Config().ReadGroupString("FTProperty", "T", "Title"), "kept");
}

TEST_F(TFileTypePropTest, StoresItsValueWhenDeleted) {
    PropStruct record = Record(ZUV_PROP_BOOL, "Verbose", "TRUE");
    { TFileTypeProp prop("Binary", &record); }
    // The destructor writes the value to the config; Close shows it as
    // "FTProperty.Binary.Verbose=TRUE".
    EXPECT_NE(session.Close().find("FTProperty.Binary.Verbose=TRUE\r\n"), std::string::npos);
}

TEST_F(TFileTypePropTest, BoolEditorOpensOnTheStoredValueAndRefusesOtherTexts) {
    session.Config().WriteGroupString("FTProperty", "T", "Flag", "false");
    PropStruct record = Record(ZUV_PROP_BOOL, "Flag", "TRUE");
    TFileTypeProp prop("T", &record);

    prop.BeginEdit(&grid, 5, 6, 105, 26);
    EXPECT_EQ(grid.layout.name, "FTpropUserSelect");
    EXPECT_EQ(grid.layout.left, 5);
    EXPECT_EQ(grid.layout.top, 6);
    // The list spans the cell's width (105 - 5 = 100). It gets a fixed height of 150 whatever the
    // cell's height, so the choices have room.
    EXPECT_EQ(grid.layout.width, 100);
    EXPECT_EQ(grid.layout.height, 150);
    EXPECT_EQ(grid.editor->items, (std::vector<std::string>{"TRUE", "FALSE"}));
    // The stored "false" selects "FALSE": matching ignores case.
    EXPECT_EQ(grid.editor->index, 1);
    EXPECT_EQ(grid.editor->focusCount, 1);
    grid.editor->SetItemIndex(0);
    prop.EndEdit();
    EXPECT_EQ(prop.EditedValue(), "TRUE");

    // Not applied: the next editor shows the stored value again.
    prop.BeginEdit(&grid, 5, 6, 105, 26);
    EXPECT_EQ(grid.editor->index, 1);
    grid.editor->text = "maybe";
    try {
        prop.EndEdit();
        FAIL() << "a text other than TRUE or FALSE was taken";
    } catch (const EZuvError& e) {
        // The text is uppercased before it is checked, and it appears that way in the message.
        EXPECT_STREQ(e.what(), "\"MAYBE\" is not a valid boolean value");
    }
    // A refused text keeps the editor open and gives it focus again; focusCount goes from 1 to 2.
    EXPECT_TRUE(prop.Editing());
    EXPECT_EQ(grid.editor->focusCount, 2);
    grid.editor->text = "true";
    prop.EndEdit();
    EXPECT_FALSE(prop.Editing());
    EXPECT_EQ(prop.Editor(), nullptr);
    // "true" is taken and stored in upper case. Closing the editor leaves no editor behind.
    EXPECT_EQ(prop.EditedValue(), "TRUE");
}

TEST_F(TFileTypePropTest, EditFieldsCoverTheCellAndIntFieldsDropLetters) {
    PropStruct text = Record(ZUV_PROP_STRING, "Text", "abc");
    PropStruct number = Record(ZUV_PROP_INT, "Number", "16");
    TFileTypeProp textProp("T", &text), numberProp("T", &number);

    numberProp.BeginEdit(&grid, 10, 20, 60, 38);
    // An edit field covers the cell exactly: 60 - 10 = 50 wide and 38 - 20 = 18 high.
    EXPECT_EQ(grid.layout.width, 50);
    EXPECT_EQ(grid.layout.height, 18);
    EXPECT_EQ(grid.editor->text, "16");
    grid.editor->text = "-8";
    numberProp.EndEdit();
    EXPECT_EQ(numberProp.EditedValue(), "-8");

    // Integer fields take digits, '-', '.', space and backspace.
    for (char c : std::string("0123456789-. \b"))
        EXPECT_TRUE(numberProp.AcceptsTypedChar(c)) << int(c);
    // Letters, other punctuation and bytes outside ASCII are refused. A string field takes any
    // character.
    for (char c : std::string(":aZ\xE4"))
        EXPECT_FALSE(numberProp.AcceptsTypedChar(c)) << int(c);
    EXPECT_TRUE(textProp.AcceptsTypedChar('a'));
}

TEST_F(TFileTypePropTest, ChoiceEditorSelectsIgnoringCaseAndCyclesOnDoubleClick) {
    session.Config().WriteGroupString("FTProperty", "T", "Width", "s2");
    // The choices are split at commas and spaces, with quotes keeping a space inside a choice, so
    // this text gives four items.
    PropStruct record = Record(ZUV_PROP_CHOICE, "Width", "auto", "auto, S1,S2 \"S 3\"");
    TFileTypeProp prop("T", &record);

    prop.BeginEdit(&grid, 0, 0, 10, 10);
    EXPECT_EQ(grid.editor->items, (std::vector<std::string>{"auto", "S1", "S2", "S 3"}));
    // The stored "s2" selects "S2" (index 2) regardless of case.
    EXPECT_EQ(grid.editor->index, 2);
    EXPECT_EQ(grid.layout.height, 150);
    prop.EditorDoubleClicked();
    EXPECT_EQ(grid.editor->index, 3);
    // Double-clicking moves to the next choice and wraps from the last (3) back to the first (0).
    prop.EditorDoubleClicked();
    EXPECT_EQ(grid.editor->index, 0);
    prop.EndEdit();
    EXPECT_EQ(prop.EditedValue(), "auto");
}

TEST_F(TFileTypePropTest, ChoiceNotAmongTheChoicesOpensWithNothingSelected) {
    session.Config().WriteGroupString("FTProperty", "T", "Width", "S9");
    PropStruct record = Record(ZUV_PROP_CHOICE, "Width", "auto", "auto,S1");
    TFileTypeProp prop("T", &record);
    prop.BeginEdit(&grid, 0, 0, 10, 10);
    EXPECT_EQ(grid.editor->index, -1);
    prop.EndEdit();
    // With nothing selected, ending the edit gives an empty value rather than the stored one.
    EXPECT_EQ(prop.EditedValue(), "");
}

TEST_F(TFileTypePropTest, FloatEditorTakesOnlyANumber) {
    PropStruct record = Record(ZUV_PROP_FLOAT, "Ratio", "1.5");
    TFileTypeProp prop("T", &record);
    prop.BeginEdit(&grid, 0, 0, 10, 10);
    ASSERT_EQ(grid.made, 1);
    EXPECT_EQ(grid.editor->text, "1.5");
    // 'E' is taken because it can start a number's exponent.
    EXPECT_TRUE(prop.AcceptsTypedChar('E'));
    EXPECT_FALSE(prop.AcceptsTypedChar('x'));

    grid.editor->text = "1.2.3";
    const int focused = grid.editor->focusCount;
    try {
        prop.EndEdit();
        FAIL() << "1.2.3 was taken as a number";
    } catch (const EZuvError& e) {
        EXPECT_STREQ(e.what(), "\"1.2.3\" is not a valid number");
    }
    EXPECT_TRUE(prop.Editing());
    EXPECT_EQ(grid.editor->focusCount, focused + 1);
    // A refused number leaves the editor open, focuses it again, and keeps the last accepted
    // value.
    EXPECT_EQ(prop.EditedValue(), "1.5");

    grid.editor->text = "-2.5e3";
    prop.EndEdit();
    EXPECT_FALSE(prop.Editing());
    // An accepted number is kept as typed, not reformatted.
    EXPECT_EQ(prop.EditedValue(), "-2.5e3");
}

TEST_F(TFileTypePropTest, OnlyOneEditorAtATime) {
    PropStruct record = Record(ZUV_PROP_STRING, "Text", "abc");
    TFileTypeProp prop("T", &record);
    prop.BeginEdit(&grid, 0, 0, 10, 10);
    FakeEditor* first = grid.editor;
    prop.BeginEdit(&grid, 0, 0, 10, 10);
    // A second BeginEdit while editing makes no new editor and keeps the first.
    EXPECT_EQ(grid.made, 1);
    EXPECT_EQ(prop.Editor(), first);
    EXPECT_EQ(TFileTypeProp::TypeName(prop.Type()), "STRING");
    // TypeName gives an empty name for a code with no named type.
    EXPECT_EQ(TFileTypeProp::TypeName(5), "");
}

} // namespace
} // namespace zuv

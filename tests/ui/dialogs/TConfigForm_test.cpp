/*
 * Tests the preferences dialog TConfigForm: its setting check boxes, the session values OK writes
 * and their order, debug-mode hints and tabs, and the property grid that edits each file type's
 * properties. The Preferences fixture owns a session, a status stack, a file-type list and the
 * form, and its SetUp installs the list and stack as the program's globals before any test shows
 * the form; TearDown takes them and DebugMode back out. BitBtn1 acts as Cancel and BitBtn2 as OK,
 * as the results show. DeliveredPreferences swaps the fixture types for the program's own before
 * SetUp installs them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <sstream>

#include "framework/globals/Globals.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/log/TStatusStack.h"
#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/dialogs/SettingBoxes.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/widgets/TPropertyGrid.h"

using zuv::TFileTypeList;
using zuv::TStatusStack;
using zuv::test::ScopedConfig;
using zuv::test::ScriptedMessageBoxes;
using zuv::ui::SettingBox;
using zuv::ui::TConfigForm;

namespace {

// The order in which session files have always got these settings, the first time OK writes them.
const char* const StoredOrder[] = {
    "File.Confirms",
    "File.SuppressSuccessDialog",
    "File.UnixEolStyle",
    "Device.SuppressBlankcheck",
    "UserAbort.AllowSkipBlankChk",
    "UserAbort.AllowUpdateBuffer",
    "Device.SuppressDeviceID",
    "Device.SuppressManufacturerID",
    "Device.SuppressVerify",
    "Device.SuppressEraseBlankcheck",
    "Global.NoConfirm",
    "DebugForm.Enable",
    "Device.SuppressSuccessfulMessage",
    "Reload.SuppressLoadfile",
};

// Joins a setting's section and key into the form that session lines and debug hints use: Device
// and SuppressVerify give "Device.SuppressVerify".
std::string Named(const zuv::SettingName& setting) {
    return std::string(setting.Section) + "." + setting.Key;
}

// The fixture file types (the first, "Fixture", declares a BOOL, a CHOICE, an INT and a FLOAT
// property; the third, also "Fixture", none), the status stack and a session, installed as the
// program's globals.
class Preferences : public ::testing::Test {
protected:
    // Runs after all members are constructed, the form included, so the globals are in place from
    // the first show() on but not while the form is being built.
    void SetUp() override {
        zuv::FileTypeList = types.get();
        zuv::StatusStack = &status;
    }
    // DebugMode is reset here as well because one test turns it on, and it would otherwise carry
    // into later tests.
    void TearDown() override {
        zuv::FileTypeList = nullptr;
        zuv::StatusStack = nullptr;
        zuv::DebugMode = false;
    }

    // Clicks through the button itself, so the dialog's own handler for it runs as it would for a
    // user.
    void Click(const char* button) { form.findChild<QPushButton*>(button)->click(); }
    // Selects a grid row as a click would.
    void Select(int row) { form.Properties()->setCurrentCell(row, 0); }
    // The grid's open editor widget, or null when no row has one open.
    QWidget* Editor() { return form.Properties()->EditorControl(); }
    // A click on the caption of a property row, as the user selects it.
    void ClickRow(int row) {
        // The cell's rectangle is in viewport coordinates, so the click goes to the viewport at
        // the centre of the row's caption cell.
        QTableWidget& grid = *form.Properties();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(row, 0)).center());
    }
    // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
    // signal is invoked by hand to reach the form's handler.
    void ChooseType(int index) {
        form.FileTypeBox()->setCurrentIndex(index);
        QMetaObject::invokeMethod(form.FileTypeBox(), "activated", Q_ARG(int, index));
    }
    // Column 0 holds the property caption, column 1 its value text.
    QString Cell(int row, int column) { return form.Properties()->item(row, column)->text(); }

    ScopedConfig session;
    TStatusStack status;
    // Held by pointer so DeliveredPreferences can replace the list in its constructor, before
    // SetUp installs it.
    std::unique_ptr<TFileTypeList> types =
        std::make_unique<TFileTypeList>(ZUV_FIXTURE_DIR "filetypes");
    TConfigForm form;
};

} // namespace

// A check followed by reject, then Cancel on a fresh show, must leave SuppressVerify unwritten (an
// absent key reads as ""); then a check followed by OK must write every box's setting, with only
// SuppressVerify TRUE.
TEST_F(Preferences, OkWritesEveryBoxsSettingInOrderAndCancelWritesNone) {
    form.show();
    form.CheckBox("SuppressVerify")->setChecked(true);
    form.reject();
    form.show();
    Click("BitBtn1");
    EXPECT_EQ(session.Config().ReadString("Device", "SuppressVerify"), "");

    form.show();
    form.CheckBox("SuppressVerify")->setChecked(true);
    Click("BitBtn2");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    std::istringstream lines(session.Close());
    std::string line;
    std::vector<std::string> written;
    while (std::getline(lines, line)) {
        // Drops trailing carriage returns; on a line of only '\r' find_last_not_of gives npos, and
        // npos + 1 wraps to 0, emptying the line.
        line.erase(line.find_last_not_of('\r') + 1);
        // rfind at position 0 is a starts-with test: the form's ConfigForm and FTProperty lines
        // are left out, leaving only the check boxes' settings.
        if (line.rfind("ConfigForm.", 0) != 0 && line.rfind("FTProperty.", 0) != 0)
            written.push_back(line);
    }
    std::vector<std::string> expected;
    // Every box in write order under its stored name with FALSE, except the one box checked above.
    for (const SettingBox* box : zuv::ui::SettingBoxesInWriteOrder()) {
        const std::string setting = Named(box->stored);
        expected.push_back(setting + (setting == "Device.SuppressVerify" ? "=TRUE" : "=FALSE"));
    }
    EXPECT_EQ(written, expected);
    // Beyond matching the boxes' own list, the first settings must come in the fixed order of
    // StoredOrder, compared by key up to the '='.
    ASSERT_GE(written.size(), std::size(StoredOrder));
    for (size_t i = 0; i < std::size(StoredOrder); ++i)
        EXPECT_EQ(written[i].substr(0, written[i].find('=')), StoredOrder[i]);
}

// NoConfirm stored as TRUE shows as a checked SuppressPEConfirm box, and showing pushes the form's
// status text; OK pops it, leaving "Idle" on top, and writes DebugForm.Enable back as it was read
// although its tab is hidden.
TEST_F(Preferences, ShowingReadsTheSettingsAndPushesItsStatus) {
    session.Config().WriteBool("Global", "NoConfirm", true);
    session.Config().WriteBool("DebugForm", "Enable", true);
    form.show();
    EXPECT_TRUE(form.CheckBox("SuppressPEConfirm")->isChecked());
    EXPECT_FALSE(form.CheckBox("SuppressVerify")->isChecked());
    EXPECT_EQ(status.Top()->text, "Setting preferrences");
    // Outside debug mode the Developer tab is hidden, and its setting survives OK.
    EXPECT_FALSE(form.Pages()->isTabVisible(2));
    EXPECT_FALSE(form.Pages()->isTabVisible(3));
    EXPECT_FALSE(form.Pages()->isTabVisible(4));
    Click("BitBtn2");
    EXPECT_TRUE(session.Config().ReadBool("DebugForm", "Enable"));
    EXPECT_EQ(status.Top()->text, "Idle");
}

// Outside debug mode the hints are the boxes' own help texts, some empty; in debug mode each box's
// hint becomes its stored setting name, except three boxes of the File Load/Save page that stay
// empty.
TEST_F(Preferences, HintsNameTheSettingsInDebugMode) {
    form.show();
    EXPECT_TRUE(form.CheckBox("SuppressVerify")->toolTip().startsWith("This option suppresses"));
    EXPECT_EQ(form.CheckBox("SuppressDevSuccessful")->toolTip(), "");
    EXPECT_EQ(form.CheckBox("UnixEOL")->toolTip(), "");
    form.reject();

    // TearDown sets this back, so later tests run outside debug mode.
    zuv::DebugMode = true;
    form.show();
    EXPECT_EQ(form.CheckBox("SuppressVerify")->toolTip(), "Device.SuppressVerify");
    EXPECT_EQ(form.CheckBox("SuppressPEConfirm")->toolTip(), "Global.NoConfirm");
    EXPECT_EQ(form.CheckBox("SuppressDevSuccessful")->toolTip(),
              "Device.SuppressSuccessfulMessage");
    EXPECT_EQ(form.CheckBox("UnixEOL")->toolTip(), "");
    EXPECT_EQ(form.CheckBox("FileLoadConfirms")->toolTip(), "");
    EXPECT_TRUE(form.Pages()->isTabVisible(2));
    // Every box but these three of the File Load/Save page names its setting.
    for (const SettingBox& box : zuv::ui::SettingBoxes()) {
        const std::string name = box.name;
        const bool unnamed =
            name == "FileLoadConfirms" || name == "FileOpSuccessDialogs" || name == "UnixEOL";
        EXPECT_EQ(form.CheckBox(name)->toolTip().toStdString(), unnamed ? "" : Named(box.stored))
            << name;
    }
}

// The fixture's first type has four rows, its INT holding 16; BOOL and CHOICE rows get a combo
// box, INT and FLOAT a line edit, each showing the row's value. Row 1 comes first so that the
// later selection of row 0 moves the grid off the row it starts on.
TEST_F(Preferences, EachPropertyTypeGetsItsEditor) {
    form.show();
    ASSERT_EQ(form.FileTypeBox()->currentText(), "Fixture");
    ASSERT_EQ(form.Properties()->rowCount(), 4);
    EXPECT_EQ(Cell(2, 1), "16");
    struct Case {
        int row;
        const char* className;
        const char* text;
    };
    const Case cases[] = {
        {1, "zuv::ui::TPropComboBox", "auto"},
        {0, "zuv::ui::TPropComboBox", "FALSE"},
        {2, "zuv::ui::TPropLineEdit", "16"},
        {3, "zuv::ui::TPropLineEdit", "1.5"},
    };
    for (const Case& c : cases) {
        Select(c.row);
        ASSERT_NE(Editor(), nullptr) << c.row;
        EXPECT_STREQ(Editor()->metaObject()->className(), c.className);
        const auto* box = qobject_cast<QComboBox*>(Editor());
        // Reads the text of whichever editor opened: a combo box's current text, otherwise the
        // line edit's.
        EXPECT_EQ(box ? box->currentText() : qobject_cast<QLineEdit*>(Editor())->text(), c.text);
        EXPECT_EQ(form.OpenRow(), c.row);
        EXPECT_EQ(form.Description()->text(), "Description");
    }
    // After four selections only one editor widget exists, so each selection's editor replaces the
    // previous one rather than adding to it.
    EXPECT_EQ(form.Properties()->findChildren<QWidget*>("FTpropUserSelect").size(), 1);
}

TEST_F(Preferences, IntEditorDropsLettersAndLeavingTheRowKeepsTheText) {
    form.show();
    Select(2);
    auto* field = qobject_cast<QLineEdit*>(Editor());
    ASSERT_NE(field, nullptr);
    field->clear();
    // Keys typed one by one: letters are dropped while digits, '-' and '.' are kept, so "3a-.Z2"
    // becomes "3-.2".
    QTest::keyClicks(field, "3a-.Z2");
    EXPECT_EQ(field->text(), "3-.2");
    // Delete as the window system sends it, carrying the character 127.
    field->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    QApplication::sendEvent(field, &del);
    // The character 127 is not dropped as a letter would be: the key deletes the '3' after the
    // cursor.
    EXPECT_EQ(field->text(), "-.2");
    field->setText("32");
    // Leaving the row stores the typed "32" in the grid cell and in the property's edited value,
    // before any OK.
    Select(1);
    EXPECT_EQ(Cell(2, 1), "32");
    EXPECT_EQ(types->Item(0)->Property(2)->EditedValue(), "32");
}

// Cancel (BitBtn1) drops an edit, so the reshown grid reads 16 again; OK closes the editor and
// writes the edit to the session under the type's name and the property key.
TEST_F(Preferences, OkAppliesPropertyEditsAndCancelDropsThem) {
    form.show();
    Select(2);
    qobject_cast<QLineEdit*>(Editor())->setText("32");
    Click("BitBtn1");
    form.show();
    EXPECT_EQ(Cell(2, 1), "16");

    Select(2);
    qobject_cast<QLineEdit*>(Editor())->setText("64");
    Click("BitBtn2");
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(session.Config().ReadGroupString("FTProperty", "Fixture", "RecordLength"), "64");
}

TEST_F(Preferences, InvalidBooleanTextIsReportedAndKeepsTheDialogOpen) {
    form.show();
    Select(1);
    Select(0);
    auto* box = qobject_cast<QComboBox*>(Editor());
    ASSERT_NE(box, nullptr);
    // An index of -1 empties the combo's text, which is no boolean.
    box->setCurrentIndex(-1);
    ScriptedMessageBoxes boxes;
    // -1 is a marker: an accept or a reject would replace it, so finding it afterwards shows that
    // OK was refused.
    form.setResult(-1);
    Click("BitBtn2");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "\"\" is not a valid boolean value");
    EXPECT_EQ(form.result(), -1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Editor(), box);
    // Nothing is written while the edit is refused, not even the check box settings.
    EXPECT_EQ(session.Config().ReadString("Global", "NoConfirm"), "");

    // Nor does the grid move to another row.
    Select(2);
    // The grid stays on row 0, and the refusal is reported a second time.
    EXPECT_EQ(form.Properties()->currentRow(), 0);
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

// A click opens the editor also on the row already current, which showing alone does not; a second
// click on the open row keeps it open, and choosing another file type closes any editor.
TEST_F(Preferences, ClickingAnyPropertyRowOpensItsEditorTheCurrentOneToo) {
    form.show();
    ASSERT_EQ(form.Properties()->currentRow(), 0);
    EXPECT_EQ(Editor(), nullptr) << "showing opens no editor";
    ClickRow(0);
    EXPECT_NE(Editor(), nullptr);
    EXPECT_EQ(form.OpenRow(), 0);
    EXPECT_EQ(form.Description()->text(), "Description");

    ClickRow(2);
    ClickRow(2);
    EXPECT_NE(Editor(), nullptr);
    EXPECT_EQ(form.OpenRow(), 2);

    // Type 2 and then type 0: back on the first type with row 0 current.
    ChooseType(2);
    ChooseType(0);
    ASSERT_EQ(form.Properties()->currentRow(), 0);
    EXPECT_EQ(Editor(), nullptr) << "a change of type opens no editor";
    ClickRow(0);
    EXPECT_NE(Editor(), nullptr);
    EXPECT_EQ(form.OpenRow(), 0);
}

// While the list holds the keyboard its mark lies over it, and a click on a row still reaches the
// row, found under the pointer as the window system finds it.
TEST_F(Preferences, AClickReachesARowOfTheListThatHoldsTheKeyboard) {
    form.show();
    // The window has to be active for the grid to take keyboard focus.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTableWidget& grid = *form.Properties();
    grid.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(grid.hasFocus());
    // The row's centre is mapped into form coordinates and clicked on the window handle, so Qt
    // itself finds the widget under the pointer rather than the test picking the viewport.
    const QPoint row =
        grid.viewport()->mapTo(&form, grid.visualRect(grid.model()->index(2, 0)).center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, row);
    EXPECT_EQ(form.OpenRow(), 2);
}

// The file types delivered with the program in place of the fixtures.
class DeliveredPreferences : public Preferences {
protected:
    // Runs before SetUp, so the delivered list is the one SetUp installs; the fixture list made by
    // the member initializer is destroyed here.
    DeliveredPreferences() { types = std::make_unique<TFileTypeList>(ZUV_HOME_DIR "File"); }
};

// The delivered Intel HEX type has one property, and a click on its row must open a visible line
// edit.
TEST_F(DeliveredPreferences, TheOnlyPropertyOfIntelHexCanBeEdited) {
    form.show();
    const int intelHex = form.FileTypeBox()->findText("Intel HEX");
    ASSERT_GE(intelHex, 0);
    ChooseType(intelHex);
    ASSERT_EQ(form.Properties()->rowCount(), 1);
    ClickRow(0);
    auto* field = qobject_cast<QLineEdit*>(Editor());
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
}

// The third type, also named Fixture, declares no properties: the grid still shows one row with an
// empty caption, and selecting it opens nothing.
TEST_F(Preferences, TypeWithoutPropertiesShowsOneRowThatOpensNothing) {
    form.show();
    ChooseType(2);
    EXPECT_EQ(form.Properties()->rowCount(), 1);
    Select(0);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cell(0, 0), "");
}

// A File folder that holds no library.
TEST(PreferencesWithoutFileTypes, ShowsNoSelectableRow) {
    ScopedConfig session;
    TStatusStack status;
    const zuv::test::TempDir noLibraries;
    // An empty temporary folder as the File folder gives a list with no types; the form lives in
    // its own block so it is destroyed before the globals are cleared, and with no row OpenRow
    // reads -1.
    TFileTypeList types(noLibraries.Path());
    zuv::StatusStack = &status;
    zuv::FileTypeList = &types;
    {
        TConfigForm form;
        form.show();
        EXPECT_EQ(form.FileTypeBox()->count(), 0);
        form.Properties()->setCurrentCell(0, 0);
        EXPECT_EQ(form.Properties()->EditorControl(), nullptr);
        EXPECT_EQ(form.OpenRow(), -1);
    }
    zuv::FileTypeList = nullptr;
    zuv::StatusStack = nullptr;
}

/*
 * Tests how TDevSelectForm activates a device library: silently from the choice stored under
 * Device/AutoSelect, or directly through UseDevice. Each test checks the effect on the global
 * ActiveDevDLL, on the stored choice, on the main form and on the notes form. The fixture points
 * DeviceDir at the delivered Devs directory, gives the form the demo programmer, and routes log
 * lines to the test world. Its destructor calls ReplaceActiveDevDLL so that a library one test
 * activates is not active in the next. ModalSteps scripts the modal dialogs a call may open; a
 * ModalSteps with no steps reports any dialog that opens through Unexpected().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QTextEdit>
#include <string>

#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/settings/TZUVConfig.h"
#include "support/ModalSteps.h"
#include "ui/ProgramWorld.h"
#include "ui/app/TProgramForms.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/mainwindow/TMainForm.h"

using namespace zuv;
using zuv::test::ModalSteps;
using zuv::test::ProgramWorld;
using zuv::ui::TDevNoteForm;
using zuv::ui::TDevSelectForm;
using zuv::ui::TProgramForms;

namespace {

// Seven quoted, comma-separated fields: library file name, manufacturer, device, package, pin
// count, width and a last field. Only the file name is stored; the full path is rebuilt from
// DeviceDir, as the check on LibraryPath shows.
const std::string VelnorChoice =
    R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40","8","68HC705C9A_DIP")";

// Used as a ModalSteps step: rejecting the dialog makes the modal call that opened it return
// false.
void Cancel(QWidget& dialog) {
    static_cast<QDialog&>(dialog).reject();
}

// The dialog among the program's forms, with the demo programmer over the delivered device
// directory.
class DeviceActivationTest : public ::testing::Test {
protected:
    DeviceActivationTest() {
        ZUVConfig->DeviceDir = std::string(ZUV_HOME_DIR) + "Devs";
        form_.SetProgrammer(programmer_);
        // The log lines go to the test, not into the main window's log pane.
        Log->SetDisplay(&world_.Lines());
    }
    // Every test leaves a library active or not; resetting the global here keeps tests
    // independent.
    ~DeviceActivationTest() override { ReplaceActiveDevDLL(); }

    // The AutoSelect value is read and written as a plain string, so the tests compare it with the
    // exact text they expect.
    std::string Stored() const { return ZUVConfig->ReadString("Device", "AutoSelect"); }
    void Store(const std::string& value) { ZUVConfig->WriteString("Device", "AutoSelect", value); }

    ProgramWorld world_;
    // Shared with the fixture's form and with the fresh forms built in the table test, so the
    // programmer library is loaded once per test.
    std::shared_ptr<TProgDLL> programmer_ =
        std::make_shared<TProgDLL>(std::string(ZUV_HOME_DIR) + "Prog/Vexilo.dll", "Zuv");
    // notes_ and form_ are references into forms_, and members initialise in declaration order, so
    // forms_ must stay declared before them.
    TProgramForms forms_;
    TDevNoteForm& notes_ = forms_.DevNoteForm();
    TDevSelectForm& form_ = forms_.DevSelectForm();
};

// The first call must not open any dialog, or none.Unexpected() fails. The second call finds the
// device already chosen, opens the dialog, and the Cancel step makes it return false without
// touching the stored value.
TEST_F(DeviceActivationTest, StoredDeviceIsActivatedSilentlyOnceThenTheDialogAsks) {
    Store(VelnorChoice);
    // ShowNote is on, yet the notes window stays hidden, because the delivered library has no
    // notes.
    ZUVConfig->WriteBool("Prefs", "ShowNote", true);
    {
        ModalSteps none;
        EXPECT_TRUE(form_.AutoSelectDevice());
        EXPECT_FALSE(none.Unexpected());
    }
    ASSERT_NE(ActiveDevDLL, nullptr);
    EXPECT_EQ(ActiveDevDLL->LibraryPath(), ZUVConfig->DeviceDir + "/Velnor1.dll");
    EXPECT_EQ(ActiveDevDLL->DeviceName(), "68HC705C9A");
    EXPECT_EQ(Stored(), VelnorChoice);
    // The delivered library has no notes: the window says so and stays closed.
    EXPECT_EQ(notes_.DevNote()->toPlainText(), "No notes available for this part");
    EXPECT_FALSE(notes_.isVisible());

    ModalSteps steps;
    steps.Then(Cancel);
    EXPECT_FALSE(form_.AutoSelectDevice());
    EXPECT_EQ(Stored(), VelnorChoice);
}

TEST_F(DeviceActivationTest, TheMainWindowLearnsTheStoredDeviceAndLosesTheNotesItem) {
    Store(VelnorChoice);
    ui::TMainForm& main = forms_.MainForm();
    ASSERT_TRUE(form_.AutoSelectDevice());
    const ui::TMainForm::CurrentDevice& current = main.Current();
    EXPECT_EQ(current.LibraryPath, ZUVConfig->DeviceDir + "/Velnor1.dll");
    EXPECT_EQ(current.Manufacturer, "Motorola");
    EXPECT_EQ(current.Device, "68HC705C9A");
    EXPECT_EQ(current.Package, "Dip");
    EXPECT_EQ(current.PinCount, 40);
    EXPECT_EQ(current.Width, 8);
    EXPECT_FALSE(main.findChild<QAction*>("DeviceNotes1")->isEnabled());
}

// Expected outcomes: a missing library, an unknown device, or only six fields clear the stored
// value. Five fields or an empty string leave it unchanged. In every case the dialog opens, is
// cancelled, and no device is in use.
TEST_F(DeviceActivationTest, StoredValuesThatDoNotActivateOpenTheDialog) {
    const struct {
        const char* stored;
        bool cleared;
    } cases[] = {
        {R"("Gone.dll","Motorola","68HC705C9A","Dip","40","8","")", true},
        {R"("Velnor1.dll","Motorola","68HC000","Dip","40","8","")", true},
        {R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40","8")", true},
        {R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40")", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored);
        // A fresh set of forms for each case, so every AutoSelectDevice call is the first one on
        // its form.
        TProgramForms forms;
        TDevSelectForm& form = forms.DevSelectForm();
        form.SetProgrammer(programmer_);
        ModalSteps steps;
        steps.Then(Cancel);
        EXPECT_FALSE(form.AutoSelectDevice());
        // For example, the six-field case must read back as "", while the five-field case must
        // read back unchanged.
        EXPECT_EQ(Stored(), c.cleared ? "" : c.stored);
        EXPECT_FALSE(form.IsDeviceUsed());
    }
}

TEST_F(DeviceActivationTest, ActivationStoresTheChoiceResetsByteSwapAndShowsTheNotes) {
    // Both hidden ByteSwap flags start true; activating a device must reset them to false.
    ZUVConfig->WriteHiddenBool("Device", "ByteSwap", true);
    ZUVConfig->WriteHiddenBool("Suppress", "ByteSwap", true);
    ZUVConfig->WriteBool("Prefs", "ShowNote", true);
    const std::string library = std::string(ZUV_FIXTURE_DIR) + "FxDevGood.dll";

    // UseDevice takes width 8 before pin count 28, but the stored string holds pin count first:
    // "28","8".
    ASSERT_TRUE(form_.UseDevice(library, "Fixture", "", 8, 28, "Dip", "FX8"));
    EXPECT_EQ(Stored(), R"("FxDevGood.dll","Fixture","FX8","Dip","28","8","")");
    EXPECT_FALSE(ZUVConfig->ReadHiddenBool("Device", "ByteSwap"));
    EXPECT_FALSE(ZUVConfig->ReadHiddenBool("Suppress", "ByteSwap"));
    EXPECT_TRUE(form_.IsDeviceUsed());
    EXPECT_TRUE(
        world_.Lines().Has("): DevSelectForm:Fixture FX8 selected. Reinitializing programmer."));
    EXPECT_EQ(notes_.windowTitle(), "Device Notes: Fixture FX8");
    EXPECT_EQ(notes_.DevNote()->toPlainText().toStdString(), "Fixture notes.\nSecond line.\n");
    EXPECT_TRUE(notes_.isVisible());
}

TEST_F(DeviceActivationTest, RefusedOrUnnamedDevicesChangeNothingStored) {
    Store(VelnorChoice);
    const std::string library = std::string(ZUV_FIXTURE_DIR) + "FxDevGood.dll";
    // FX8 is the device FxDevGood provides. Asking it for NOSUCH fails, and the library is
    // unloaded rather than left active.
    EXPECT_FALSE(form_.UseDevice(library, "Fixture", "", 8, 28, "Dip", "NOSUCH"));
    // A library that did not select its device does not stay active.
    EXPECT_EQ(ActiveDevDLL, nullptr);

    // An empty manufacturer is refused as well. Neither refusal rewrites the stored Velnor choice.
    EXPECT_FALSE(form_.UseDevice(library, "", "", 8, 28, "Dip", "FX8"));
    EXPECT_EQ(ActiveDevDLL, nullptr);
    EXPECT_EQ(Stored(), VelnorChoice);
    EXPECT_FALSE(form_.IsDeviceUsed());
}

TEST_F(DeviceActivationTest, ALibraryThatDoesNotLoadLeavesNoneActive) {
    const std::string library = std::string(ZUV_FIXTURE_DIR) + "FxDevGood.dll";
    ASSERT_TRUE(form_.UseDevice(library, "Fixture", "", 8, 28, "Dip", "FX8"));
    // The missing library makes UseDevice throw. The FX8 library activated just before is no
    // longer active afterwards, so a failed load leaves no active library at all.
    EXPECT_THROW(form_.UseDevice(std::string(ZUV_FIXTURE_DIR) + "Gone.dll", "Fixture", "", 8, 28,
                                 "Dip", "FX8"),
                 std::exception);
    EXPECT_EQ(ActiveDevDLL, nullptr);
}

} // namespace

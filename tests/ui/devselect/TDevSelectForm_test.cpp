/*
 * Tests the device selection dialog run by TDevSelectForm::ChooseDevice. The covered areas are:
 * the cascade of type, manufacturer, device, package, pin count and width lists; completion while
 * typing; rescanning; activation by double click; scan failures; an empty device directory; and
 * debug mode. The fixture copies two fixture libraries into a temporary directory used as
 * DeviceDir and hands the form the demo programmer. Choose() queues one ModalSteps step and calls
 * ChooseDevice; the step runs while the dialog is modal and must close it, otherwise the call does
 * not return. The form's DeviceList() exposes the state behind the dialog, so tests compare it
 * with what the widgets show.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/DynamicLibrary.h"
#include "support/ModalSteps.h"
#include "support/TempDir.h"
#include "ui/ProgramWorld.h"
#include "ui/app/TExeVersion.h"
#include "ui/app/TProgramForms.h"
#include "ui/devselect/TDevRecTreeForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/mainwindow/TMainForm.h"

using namespace zuv;
using zuv::test::ChildOf;
using zuv::test::ModalSteps;
using zuv::test::ProgramWorld;
using zuv::test::TempDir;
using zuv::ui::TDevSelectForm;

namespace {

// copy_file with default options throws if the target already exists, so each name may be copied
// into a directory only once.
void CopyInto(const TempDir& dir, const std::string& from, const std::string& name) {
    std::filesystem::copy_file(from, dir.File(name));
}

// Returns the item texts in display order, so comparisons also check sorting.
QStringList Items(QWidget& dialog, const char* list) {
    QStringList items;
    const auto& widget = ChildOf<QListWidget>(dialog, list);
    for (int i = 0; i < widget.count(); ++i)
        items << widget.item(i)->text();
    return items;
}

// Yields an empty string when the list has no current item, which the test of clearing the
// manufacturer relies on.
QString Highlighted(QWidget& dialog, const char* list) {
    const auto& widget = ChildOf<QListWidget>(dialog, list);
    return widget.currentItem() ? widget.currentItem()->text() : QString();
}

QString Text(QWidget& dialog, const char* edit) {
    return ChildOf<QLineEdit>(dialog, edit).text();
}

// Clicks the item's centre on the viewport, so the list handles it as a real mouse click. The
// ASSERT only leaves this helper, so a missing item still lets the calling step continue.
void ClickItem(QWidget& dialog, const char* list, const QString& text, bool twice = false) {
    auto& widget = ChildOf<QListWidget>(dialog, list);
    const QList<QListWidgetItem*> found = widget.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QPoint centre = widget.visualItemRect(found.first()).center();
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, centre);
    // A double click follows a press on the same item, as the window system sends it.
    if (twice)
        QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, centre);
}

// Clicks the first radio button in DeviceTypes whose label matches. An unknown label records a
// failure without stopping the step.
void ClickType(QWidget& dialog, const QString& type) {
    for (QRadioButton* button :
         ChildOf<QGroupBox>(dialog, "DeviceTypes").findChildren<QRadioButton*>()) {
        if (button->text() == type) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no type " << type.toStdString();
}

// A checked button gets a trailing "*", so one comparison checks both the labels and which one is
// chosen.
QStringList Types(QWidget& dialog) {
    QStringList types;
    for (QRadioButton* button :
         ChildOf<QGroupBox>(dialog, "DeviceTypes").findChildren<QRadioButton*>())
        types << button->text() + (button->isChecked() ? "*" : "");
    return types;
}

void Cancel(QWidget& dialog) {
    static_cast<QDialog&>(dialog).reject();
}

// The dialog among the program's forms, with the demo programmer over a device directory holding
// two fixture libraries.
class DevSelectFormTest : public ::testing::Test {
protected:
    // Only FxDevGood and FxDevTwin are in the device directory; the lists the tests expect come
    // from these two libraries.
    DevSelectFormTest() {
        CopyInto(devices_, std::string(ZUV_FIXTURE_DIR) + "FxDevGood.dll", "FxDevGood.dll");
        CopyInto(devices_, std::string(ZUV_FIXTURE_DIR) + "FxDevTwin.dll", "FxDevTwin.dll");
        ZUVConfig->DeviceDir = devices_.Path();
        form_.SetProgrammer(programmer_);
        // The log lines go to the test, not into the main window's log pane.
        Log->SetDisplay(&world_.Lines());
    }
    // Resets the global active library, which the double-click test leaves set.
    ~DevSelectFormTest() override { ReplaceActiveDevDLL(); }

    // Shows the dialog and runs the step on it; the step ends by closing it.
    bool Choose(ModalSteps::Step step) {
        // Declared before ChooseDevice runs, so the step is queued when the dialog appears.
        ModalSteps steps;
        steps.Then(std::move(step));
        return form_.ChooseDevice();
    }

    ProgramWorld world_;
    TempDir devices_;
    std::shared_ptr<TProgDLL> programmer_ =
        std::make_shared<TProgDLL>(std::string(ZUV_HOME_DIR) + "Prog/Vexilo.dll", "Zuv");
    ui::TProgramForms forms_;
    TDevSelectForm& form_ = forms_.DevSelectForm();
};

// With "All" chosen, the first manufacturer, Fixture, and its first device, FX16, fill the edits
// with pin count 40 and width 16. Picking Plain narrows the devices to FX32 and fills package and
// width from it. The DeviceList is checked alongside the widgets.
TEST_F(DevSelectFormTest, EachLevelNarrowsTheNextAndStartsItOnItsFirstItem) {
    EXPECT_FALSE(Choose([this](QWidget& dialog) {
        EXPECT_EQ(Types(dialog), QStringList({"All*", "Micro", "Logic", "Eprom"}));
        EXPECT_EQ(Items(dialog, "ManuListBox"), QStringList({"Fixture", "Plain"}));
        EXPECT_EQ(Items(dialog, "DeviceListBox"), QStringList({"FX16", "FX8", "FXTWIN"}));
        EXPECT_EQ(Text(dialog, "Manufacturer"), "Fixture");
        EXPECT_EQ(Text(dialog, "Device"), "FX16");
        EXPECT_EQ(Text(dialog, "Pincount"), "40");
        EXPECT_EQ(Text(dialog, "WidthBox"), "16");

        ClickItem(dialog, "ManuListBox", "Plain");
        EXPECT_EQ(Items(dialog, "DeviceListBox"), QStringList({"FX32"}));
        EXPECT_EQ(Text(dialog, "Device"), "FX32");
        EXPECT_EQ(Text(dialog, "Package"), "Soic");
        EXPECT_EQ(Highlighted(dialog, "Widths"), "32");
        EXPECT_EQ(form_.DeviceList()->GetWidth(), "32");

        // Plain makes nothing of type Eprom: its first manufacturer is chosen.
        ClickType(dialog, "Eprom");
        EXPECT_EQ(Text(dialog, "Manufacturer"), "Fixture");
        EXPECT_EQ(Text(dialog, "Package"), "Plcc");
        EXPECT_EQ(Text(dialog, "Pincount"), "32");

        // Micro offers Fixture too: it stays, the device starts again from the first.
        ClickType(dialog, "Micro");
        EXPECT_EQ(Text(dialog, "Manufacturer"), "Fixture");
        EXPECT_EQ(Text(dialog, "Device"), "FX16");
        // FXTWIN comes from FxDevTwin; choosing it changes the pin count to 20 in both the edit
        // and the DeviceList.
        ClickItem(dialog, "DeviceListBox", "FXTWIN");
        EXPECT_EQ(Text(dialog, "Pincount"), "20");
        EXPECT_EQ(form_.DeviceList()->GetPincount(), "20");
        Cancel(dialog);
    }));
    // Cancelling the dialog activates nothing.
    EXPECT_EQ(ActiveDevDLL, nullptr);
}

TEST_F(DevSelectFormTest, TypingCompletesAfterLettersAndOnlyHighlightsOtherwise) {
    Choose([this](QWidget& dialog) {
        auto& manufacturer = ChildOf<QLineEdit>(dialog, "Manufacturer");
        manufacturer.setFocus();
        manufacturer.selectAll();
        // One letter completes to the first matching name. The completed tail stays selected, so
        // the next key press replaces it, and the device list follows at once.
        QTest::keyClicks(&manufacturer, "p");
        EXPECT_EQ(manufacturer.text(), "Plain");
        EXPECT_EQ(manufacturer.selectedText(), "lain");
        EXPECT_EQ(Text(dialog, "Device"), "FX32");
        EXPECT_EQ(form_.DeviceList()->GetManufacturer(), "Plain");

        // Delete types nothing, though the window system sends it with a character: the last
        // letter still counts and the name completes again.
        QTest::sendKeyEvent(QTest::Click, &manufacturer, Qt::Key_Delete, QString(QChar(0x7f)),
                            Qt::NoModifier);
        EXPECT_EQ(manufacturer.text(), "Plain");
        EXPECT_EQ(manufacturer.selectedText(), "lain");

        // Backspace removes the selected tail "lain", leaving "P". Emptying the edit then clears
        // the highlight but leaves the DeviceList on Plain.
        QTest::keyClick(&manufacturer, Qt::Key_Backspace);
        EXPECT_EQ(manufacturer.text(), "P");
        manufacturer.selectAll();
        QTest::keyClick(&manufacturer, Qt::Key_Backspace);
        EXPECT_EQ(Highlighted(dialog, "ManuListBox"), "");
        EXPECT_EQ(form_.DeviceList()->GetManufacturer(), "Plain");

        ClickItem(dialog, "ManuListBox", "Fixture");
        auto& device = ChildOf<QLineEdit>(dialog, "Device");
        device.setFocus();
        // The Down key only moves the list highlight to FX8; the edit and the DeviceList stay on
        // FX16.
        QTest::keyClick(&device, Qt::Key_Down);
        EXPECT_EQ(Highlighted(dialog, "DeviceListBox"), "FX8");
        EXPECT_EQ(device.text(), "FX16");
        EXPECT_EQ(form_.DeviceList()->GetDevice(), "FX16");

        device.selectAll();
        // Completion ignores case: "fxt" becomes FXTWIN, whose pin count, 20, shows at once.
        QTest::keyClicks(&device, "fxt");
        EXPECT_EQ(device.text(), "FXTWIN");
        EXPECT_EQ(form_.DeviceList()->GetDevice(), "FXTWIN");
        EXPECT_EQ(Text(dialog, "Pincount"), "20");
        Cancel(dialog);
    });
}

// Rescan replaces the DeviceList object, so the pointer changes, yet the chosen manufacturer and
// device carry over into the new tree.
TEST_F(DevSelectFormTest, RescanBuildsTheTreeAgainKeepingTheChoice) {
    Choose([this](QWidget& dialog) {
        ClickItem(dialog, "ManuListBox", "Plain");
        const TDeviceList* before = form_.DeviceList();
        QTest::mouseClick(&ChildOf<QPushButton>(dialog, "RescanBtn"), Qt::LeftButton);
        EXPECT_NE(form_.DeviceList(), before);
        EXPECT_EQ(Text(dialog, "Manufacturer"), "Plain");
        EXPECT_EQ(Text(dialog, "Device"), "FX32");
        EXPECT_EQ(form_.DeviceList()->GetDevice(), "FX32");
        // The new lists show the kept texts highlighted, though no text changed.
        EXPECT_EQ(Highlighted(dialog, "ManuListBox"), "Plain");
        EXPECT_EQ(Highlighted(dialog, "DeviceListBox"), "FX32");

        // The chosen type stays chosen in the new tree too, not only on its button.
        ClickType(dialog, "Eprom");
        QTest::mouseClick(&ChildOf<QPushButton>(dialog, "RescanBtn"), Qt::LeftButton);
        EXPECT_EQ(Types(dialog), QStringList({"All", "Micro", "Logic", "Eprom*"}));
        EXPECT_EQ(Items(dialog, "ManuListBox"), QStringList({"Fixture"}));
        EXPECT_EQ(Text(dialog, "Package"), "Plcc");
        EXPECT_EQ(Highlighted(dialog, "Packages"), "Plcc");
        Cancel(dialog);
    });
}

TEST_F(DevSelectFormTest, DoubleClickOnAPackageActivatesTheDeviceAndCloses) {
    EXPECT_TRUE(Choose([](QWidget& dialog) {
        ClickItem(dialog, "ManuListBox", "Fixture");
        ClickItem(dialog, "DeviceListBox", "FX16");
        // The last click is a double click. If the dialog is still open afterwards, it is
        // cancelled so ChooseDevice returns and the assertions below report the failure.
        ClickItem(dialog, "Packages", "Dip", true);
        if (dialog.isVisible())
            Cancel(dialog);
    }));
    ASSERT_NE(ActiveDevDLL, nullptr);
    EXPECT_EQ(ActiveDevDLL->DeviceName(), "FX16");
    // The stored choice now ends with a non-empty last field, FX16_DIP, unlike the empty one
    // UseDevice stores in the activation tests.
    EXPECT_EQ(ZUVConfig->ReadString("Device", "AutoSelect"),
              R"("FxDevGood.dll","Fixture","FX16","Dip","40","16","FX16_DIP")");
    EXPECT_TRUE(world_.Lines().Has("Building list of devices from DLLs in " + devices_.Path()));
    // The scan of two small libraries takes under a second, so the formatted time reads 0:00.
    EXPECT_TRUE(world_.Lines().Has("Done building device list. Time: 0:00"));
}

TEST_F(DevSelectFormTest, ALibraryTooNewToReadIsReportedAndTheDevicesFoundBeforeStay) {
    // Scanned after FxDevGood and before FxDevTwin, which the scan then never reaches.
    CopyInto(devices_, std::string(ZUV_FIXTURE_DIR) + "FxDevType3.dll", "FxDevNew.dll");
    Choose([](QWidget& dialog) {
        EXPECT_EQ(Items(dialog, "DeviceListBox"), QStringList({"FX16", "FX8"}));
        Cancel(dialog);
    });
    // The unreadable record type yields exactly one message box. The devices already read stay
    // listed, and the list still counts as built.
    ASSERT_EQ(world_.Boxes().Boxes().size(), 1u);
    EXPECT_NE(world_.Boxes().Boxes()[0].text.find("Unsupported device record type."),
              std::string::npos);
    EXPECT_TRUE(form_.IsListBuilt());
}

TEST_F(DevSelectFormTest, WithoutDevicesTheUserMayChooseAnotherDirectory) {
    TempDir empty;
    ZUVConfig->DeviceDir = empty.Path();
    // The "no devices" box is answered OK, which leads to a directory dialog: the first step
    // answers it with the fixture's directory, the second checks the rebuilt lists.
    world_.Boxes().Answer(platform::IdOk);
    ModalSteps steps;
    steps
        .Then([this](QWidget& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.setDirectory(QString::fromStdString(devices_.Path()));
            static_cast<QDialog&>(files).accept();
        })
        .Then([](QWidget& dialog) {
            EXPECT_EQ(Items(dialog, "ManuListBox"), QStringList({"Fixture", "Plain"}));
            Cancel(dialog);
        });
    form_.ChooseDevice();
    ASSERT_FALSE(world_.Boxes().Boxes().empty());
    EXPECT_EQ(world_.Boxes().Boxes()[0].caption, "Unable to find any devices!");
    EXPECT_NE(world_.Boxes().Boxes()[0].text.find("(" + empty.Path() + ")"), std::string::npos);
    // The directory the form stores must equal parent_path() of the chosen directory's path,
    // compared as path objects.
    EXPECT_EQ(std::filesystem::path(ZUVConfig->DeviceDir),
              std::filesystem::path(devices_.Path()).parent_path());
    EXPECT_TRUE(form_.IsListBuilt());
}

TEST_F(DevSelectFormTest, DecliningToChooseLeavesAnEmptyDialogThatBuildsAgainNextTime) {
    TempDir empty;
    ZUVConfig->DeviceDir = empty.Path();
    // Answering Cancel leaves the dialog with empty lists. Pressing OK on it activates nothing,
    // leaves the list unbuilt so the next call scans again, and the box appears only once.
    world_.Boxes().Answer(platform::IdCancel);
    Choose([](QWidget& dialog) {
        EXPECT_TRUE(Items(dialog, "ManuListBox").isEmpty());
        QTest::mouseClick(&ChildOf<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_FALSE(form_.IsListBuilt());
    EXPECT_EQ(ActiveDevDLL, nullptr);
    EXPECT_EQ(world_.Boxes().Boxes().size(), 1u);
}

class DebugModeTest : public DevSelectFormTest {
protected:
    // DebugMode is a global, so the destructor resets it before the next test.
    DebugModeTest() { DebugMode = true; }
    ~DebugModeTest() override { DebugMode = false; }
};

TEST_F(DebugModeTest, ShowsTheDriversDeviceSpecTheTreeAndTellsTheDevelopmentLibraryOnce) {
    TempDir velnor;
    // Only the delivered Velnor library is in the device directory, so the debug fields show its
    // first device. Marnel.dll is copied into HomeDirectory's DevelDLL folder.
    CopyInto(velnor, std::string(ZUV_HOME_DIR) + "Devs/Velnor1.dll", "Velnor1.dll");
    ZUVConfig->DeviceDir = velnor.Path();
    const std::string develDir = HomeDirectory + "/DevelDLL";
    std::filesystem::create_directories(develDir);
    CopyInto(world_.Dir(), std::string(ZUV_FIXTURE_DIR) + "Marnel.dll", "Marnel.dll");
    std::filesystem::copy_file(world_.Dir().File("Marnel.dll"), develDir + "/Marnel.dll");
    const ui::TMainForm& main = forms_.MainForm();

    // Four steps for two ChooseDevice calls: the first dialog, the tree window it opens, closing
    // that first dialog, and cancelling the second dialog.
    ModalSteps steps;
    steps
        .Then([this](QWidget& dialog) {
            EXPECT_TRUE(ChildOf<QWidget>(dialog, "DebugPanel").isVisible());
            EXPECT_EQ(dialog.width(), 553 + 256);
            EXPECT_EQ(Text(dialog, "AliasEdit"), "68HC705C9A_DIP");
            EXPECT_EQ(Text(dialog, "AdapterEdit"), "DIP40");
            EXPECT_EQ(Text(dialog, "FamModEdit"), "MC68HC705");
            EXPECT_EQ(Text(dialog, "AlgFileEdit"), "VXHC705.ALG");
            // The tree window is modal too: opened from the loop, not from inside this step.
            QMetaObject::invokeMethod(&ChildOf<QPushButton>(dialog, "DbgDevTree"), "click",
                                      Qt::QueuedConnection);
        })
        .Then([](QWidget& window) {
            const auto& view = ChildOf<QTreeWidget>(window, "DevRecTree");
            ASSERT_EQ(view.topLevelItemCount(), 1);
            EXPECT_TRUE(view.topLevelItem(0)->text(0).startsWith("Top - this:"));
            // Takes the name from the test's claim that the development library is told once, even
            // though ChooseDevice runs twice: a DynamicLibrary opened on the same file reads back
            // what the fixture library recorded through marnel_calls.
            EXPECT_EQ(view.topLevelItem(0)->childCount(), 2); // All and Micro
            Cancel(window);
        })
        .Then(Cancel)
        .Then(Cancel);
    form_.ChooseDevice();
    form_.ChooseDevice();

    const platform::DynamicLibrary marnel(develDir + "/Marnel.dll");
    const auto calls = marnel.Function<const char* (*)()>("marnel_calls");
    ASSERT_NE(calls, nullptr);
    // The expected record joins OEMName with the main form's major and minor version strings run
    // together.
    const QString version =
        main.ExeVersion()->GetMajorVersion() + main.ExeVersion()->GetMinorVersion();
    EXPECT_EQ(std::string(calls()), "4|" + OEMName + "|" + version.toStdString() + "\n");
}

} // namespace

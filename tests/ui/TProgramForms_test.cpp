// The forms as the program makes and wires them, over the program's objects, with the demo
// programmer and a device directory that holds a fixture library (with notes and an aux menu)
// and the delivered Velnor1 (with neither).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Globals.h"
#include "framework/TDevDLL.h"
#include "framework/TProgDLL.h"
#include "framework/TZUVConfig.h"
#include "support/ModalSteps.h"
#include "ui/ProgramWorld.h"
#include "ui/SrecFiles.h"
#include "ui/TMainForm.h"
#include "ui/TProgramForms.h"

using namespace zuv;
using namespace zuv::test;
using zuv::ui::TMainForm;
using zuv::ui::TProgramForms;

namespace {

// The stored device choice as start-up reads it from Device/AutoSelect, naming the fixture
// library.
const char* const FixtureChoice = R"("FxDevGood.dll","Fixture","FX8","Dip","28","8","")";
const char* const VelnorChoice =
    R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40","8","68HC705C9A_DIP")";
constexpr int IntelFilter = 2;
constexpr int SRecordFilter = 3;

// The top-level window on the screen with this caption, or null.
QWidget* Shown(const QString& caption) {
    // Hidden windows are skipped, so a dialog that was closed but not destroyed is not found.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == caption)
            return window;
    }
    return nullptr;
}

class ProgramFormsTest : public ::testing::Test {
protected:
    ProgramFormsTest() {
        // The device directory holds only these two copied libraries, so the device list is the
        // same on every run.
        std::filesystem::copy_file(ZUV_FIXTURE_DIR "FxDevGood.dll", devices_.File("FxDevGood.dll"));
        std::filesystem::copy_file(ZUV_HOME_DIR "Devs/Velnor1.dll", devices_.File("Velnor1.dll"));
        ZUVConfig->DeviceDir = devices_.Path();
    }
    ~ProgramFormsTest() override {
        // The active library is freed and its global cleared before the forms go, so no later test
        // sees it.
        delete ActiveDevDLL;
        ActiveDevDLL = nullptr;
        forms_.reset();
        // DebugMode is a global, so it is reset here for the tests that run after this one.
        DebugMode = false;
    }

    // Start-up with a stored device: the forms are made, and the main window shows with the
    // demo programmer found.
    void Start(const std::string& storedDevice) {
        // The choice is stored before the forms are made, because the stored device is selected
        // during start-up.
        ZUVConfig->WriteString("Device", "AutoSelect", storedDevice);
        forms_ = std::make_unique<TProgramForms>();
        Main().SetProgrammer(std::make_unique<TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", OEMName));
        Main().show();
        // Waiting for exposure ensures that later key and mouse events reach a window that is on
        // the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    }

    TMainForm& Main() { return forms_->MainForm(); }
    // A click on a button of the main window or of the buffer editor.
    void Click(QWidget& window, const char* button) {
        auto* found = window.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    std::vector<std::string> Items(const char* menu) {
        std::vector<std::string> captions;
        for (const QAction* item : Main().findChild<QMenu*>(menu)->actions())
            captions.push_back(item->text().toStdString());
        return captions;
    }

    // The world is declared first, so its globals and configuration exist when the constructor
    // body writes DeviceDir, and it is destroyed after the forms.
    ProgramWorld world_;
    TempDir devices_;
    std::unique_ptr<TProgramForms> forms_;
};

TEST_F(ProgramFormsTest, DeviceNotesCommandShowsTheNotesOfTheSelectedDevice) {
    ASSERT_NO_FATAL_FAILURE(Start(FixtureChoice));
    ASSERT_NE(ActiveDevDLL, nullptr);
    const QString caption = "Device Notes: Fixture FX8";
    // The notes window must not open by itself at start-up; only the command below shows it.
    EXPECT_EQ(Shown(caption), nullptr) << "Prefs.ShowNote is off";

    Main().activateWindow();
    // The key click below reaches the main window only once that window is active, so the test
    // waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    QTest::keyClick(&Main(), Qt::Key_N, Qt::ControlModifier);
    QWidget* notes = Shown(caption);
    ASSERT_NE(notes, nullptr);
    const auto* text = notes->findChild<QTextEdit*>("DevNote");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText().toStdString(), "Fixture notes.\nSecond line.\n");
}

TEST_F(ProgramFormsTest, AuxDevListsOnlyTheItemsOfTheLibraryNowActive) {
    // Debug mode is set before Start, so the forms are made with it on.
    DebugMode = true;
    ASSERT_NO_FATAL_FAILURE(Start(FixtureChoice));
    EXPECT_EQ(Items("AuxDev1"), (std::vector<std::string>{"First aux", "Second aux"}));

    // The step is queued before the click because the selection dialog runs modally inside Click,
    // and the queued step drives it there.
    ModalSteps steps;
    steps.Then([](QWidget& dialog) {
        auto& makers = ChildOf<QListWidget>(dialog, "ManuListBox");
        const QList<QListWidgetItem*> motorola = makers.findItems("Motorola", Qt::MatchExactly);
        ASSERT_EQ(motorola.size(), 1);
        // The click goes to the item's centre in viewport coordinates, which selects Motorola in
        // the list.
        QTest::mouseClick(makers.viewport(), Qt::LeftButton, {},
                          makers.visualItemRect(motorola.first()).center());
        QTest::mouseClick(&ChildOf<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    });
    Click(Main(), "DevSelectBtn");
    ASSERT_NE(ActiveDevDLL, nullptr);
    EXPECT_EQ(ActiveDevDLL->DeviceName(), "68HC705C9A");
    // Once Velnor1, which has no aux menu, replaces the fixture, the fixture's items must be gone.
    EXPECT_TRUE(Items("AuxDev1").empty());
}

} // namespace

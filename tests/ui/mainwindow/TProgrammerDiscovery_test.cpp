/*
 * Runs programmer discovery as the main window would. Each test copies fixture drivers into a
 * temporary Prog directory and starts the program with a written session. ModalSteps scripts the
 * answers to the dialogs that discovery opens. The tests then check what Find returns, the chosen
 * interface, the stored LastProgrammer settings, the status stack and the splash screen.
 * SplashWatch records the order of splash shows and closing questions, and QtBoxes turns the
 * program's message boxes into real modal windows so that steps can answer them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/TZUVConfig.h"
#include "support/ModalSteps.h"
#include "support/ScopedMisbehaviour.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "ui/app/QtMessageBoxes.h"
#include "ui/mainwindow/TProgrammerDiscovery.h"
#include "ui/mainwindow/TSplashScreen.h"

using namespace zuv;
using zuv::test::ModalSteps;

namespace {

const std::string FullDriver = std::string(ZUV_FIXTURE_DIR) + "Prog/Full.dll";
const std::string BareDriver = std::string(ZUV_FIXTURE_DIR) + "Prog/Bare.dll";
// The demo driver comes from the program's home directory, not the fixtures; demo mode looks for
// it by this name.
const std::string DemoDriver = std::string(ZUV_HOME_DIR) + "Prog/Vexilo.dll";

// ASSERT inside the lambda only leaves the step, failing the test with the button's object name
// instead of dereferencing null.
ModalSteps::Step Press(const char* button) {
    return [button](QWidget& window) {
        auto* found = window.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    };
}

// The box's OK, in the program's own message boxes.
ModalSteps::Step PressOk() {
    // Only a QMessageBox passes, so this needs QtBoxes in force; on failure the arriving window's
    // title is reported.
    return [](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr) << window.windowTitle().toStdString();
        box->button(QMessageBox::Ok)->click();
    };
}

ModalSteps::Step Reject() {
    // Closes the dialog by none of its buttons, as closing it from the frame would.
    return [](QWidget& window) { window.close(); };
}

// The chooser "Which programmer?" with one row selected, then a button or a double click.
ModalSteps::Step ChooseRow(int row, const char* button) {
    // The list is found by its object name ProgList; the row is selected before any button is
    // pressed, so OK and Cancel act on that row.
    return [row, button](QWidget& window) {
        auto* list = window.findChild<QListWidget*>("ProgList");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(row);
        if (button) {
            window.findChild<QPushButton*>(button)->click();
            return;
        }
        // Centre of the row in viewport coordinates; the single click before the double click
        // matches the events a real double click delivers.
        const QPoint where = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
    };
}

// What a person sees of the splash screen around the questions: "question" each time a question
// closes, "splash" each time the splash screen shows.
class SplashWatch : public QObject {
public:
    explicit SplashWatch(const QWidget& splash) : splash_(splash) {
        // Filters every object of the application, so windows created later are seen too; the
        // destructor removes the filter again.
        qApp->installEventFilter(this);
    }
    ~SplashWatch() override { qApp->removeEventFilter(this); }
    // What happened after the last question closed.
    QStringList AfterLastQuestion() const {
        // lastIndexOf gives -1 when no question closed, so the whole record is returned; for
        // [splash, question, splash] the result is [splash].
        return seen_.mid(static_cast<int>(seen_.lastIndexOf("question")) + 1);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // A show counts only for the watched splash; a hide counts for any modal top-level window,
        // which covers both dialogs and message boxes.
        if (widget == &splash_ && event->type() == QEvent::Show)
            seen_ << "splash";
        else if (widget && widget->isWindow() && widget->isModal() && event->type() == QEvent::Hide)
            seen_ << "question";
        // Returning false lets every event reach its target unchanged.
        return false;
    }

private:
    const QWidget& splash_;
    QStringList seen_;
};

// The program's own message boxes, shown as modal windows, while the object lives.
class QtBoxes {
public:
    // Keeps the handler it replaces and restores it on destruction; copying is deleted so that
    // restore happens once.
    QtBoxes() : previous_(platform::SetMessageBoxHandler(ui::ShowQtMessageBox)) {}
    ~QtBoxes() { platform::SetMessageBoxHandler(previous_); }
    QtBoxes(const QtBoxes&) = delete;
    QtBoxes& operator=(const QtBoxes&) = delete;

private:
    platform::MessageBoxHandler previous_;
};

// Discovery as the main window runs it, from a window named as the main window is, with the
// splash screen up; each start of the program makes the globals and the discovery anew.
class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main window's object name, since discovery runs from that window; Prog must exist
        // before StartProgram points the configuration at it.
        window_.setObjectName("MainForm");
        std::filesystem::create_directory(home_.File("Prog"));
        StartProgram("");
    }
    void TearDown() override { EndProgram(); }

    // Ends an earlier start first, writes the session to Test.zvs and passes it as the only
    // argument, so the new globals read that session; the programmer directory is redirected
    // before discovery is built.
    void StartProgram(const std::string& session) {
        if (ZUVConfig)
            EndProgram();
        session_ = home_.Write("Test.zvs", session);
        std::string program = "Zuv";
        char* argv[] = {program.data(), session_.data(), nullptr};
        CreateGlobals(2, argv);
        ZUVConfig->ProgrammerDir = ProgDir();
        splash_ = std::make_unique<ui::TSplashScreen>();
        discovery_ = std::make_unique<ui::TProgrammerDiscovery>(window_, *splash_);
    }
    void EndProgram() {
        // Reverse of creation: the found driver and discovery go before the splash they refer to,
        // and all of them before the globals.
        found_.reset();
        discovery_.reset();
        splash_.reset();
        DestroyGlobals();
    }
    // True when discovery found a driver, which is kept as found_.
    bool Find() {
        // Find hands over the loaded driver; null means discovery ended without one.
        found_ = discovery_->Find();
        return found_ != nullptr;
    }

    std::string ProgDir() const { return home_.File("Prog"); }
    void AddDriver(const std::string& from, const std::string& name) {
        std::filesystem::copy_file(from, ProgDir() + "/" + name);
    }
    std::string Setting(const char* key) const {
        return ZUVConfig->ReadString("LastProgrammer", key);
    }

    test::TempDir home_;
    std::string session_;
    QWidget window_;
    std::unique_ptr<ui::TSplashScreen> splash_;
    std::unique_ptr<ui::TProgrammerDiscovery> discovery_;
    std::unique_ptr<TProgDLL> found_;
};

} // namespace

// With both a driver name and an interface stored, the driver is reloaded on LPT2 with no dialog,
// the splash is hidden and only the Idle status is left on the stack.
TEST_F(DiscoveryTest, LastProgrammerIsFoundAgainWithoutAsking) {
    AddDriver(FullDriver, "Full.dll");
    StartProgram("LastProgrammer.DLLName=" + ProgDir() +
                 "/Full.dll\n"
                 "LastProgrammer.Interface=LPT2\n");
    ModalSteps modals;

    EXPECT_TRUE(Find());
    EXPECT_EQ(found_->LibraryPath(), ProgDir() + "/Full.dll");
    EXPECT_EQ(discovery_->SelectedInterface(), "LPT2");
    EXPECT_TRUE(modals.Titles().isEmpty());
    EXPECT_FALSE(splash_->isVisible());
    ASSERT_EQ(StatusStack->Items().size(), 1u);
    EXPECT_EQ(StatusStack->Top()->text, "Idle");
}

// An interface stored without a driver name counts as not found; Label1 names the interface, and
// Abort makes Find return nothing.
TEST_F(DiscoveryTest, AnInterfaceWithoutDriverNameAsksAndAbortEnds) {
    AddDriver(FullDriver, "Full.dll");
    StartProgram("LastProgrammer.Interface=LPT1\n");
    ModalSteps modals;
    modals.Then([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Last known programmer not found");
        EXPECT_TRUE(dialog.findChild<QLabel*>("Label1")->text().contains("interface (LPT1)"));
        Press("AbortBtn")(dialog);
    });
    EXPECT_FALSE(Find());
    EXPECT_EQ(modals.Pending(), 0u);
}

// One usable driver beside the demo driver brings no chooser; it is used on the interface that
// answers, FX1 for this fixture, and both settings are written into the session file.
TEST_F(DiscoveryTest, OneDriverIsTriedOnAnyInterfaceAndStored) {
    AddDriver(FullDriver, "Full.dll");
    AddDriver(DemoDriver, "Vexilo.dll");
    ModalSteps modals;
    EXPECT_TRUE(Find());
    EXPECT_TRUE(modals.Titles().isEmpty());
    EXPECT_EQ(Setting("DLLName"), ProgDir() + "/Full.dll");
    EXPECT_EQ(Setting("Interface"), "FX1");
    EXPECT_NE(test::TempDir::Read(session_).find("LastProgrammer.Interface=FX1"),
              std::string::npos);
}

TEST_F(DiscoveryTest, SeveralDriversAreOfferedInTheChooser) {
    struct Case {
        const char* name;
        ModalSteps::Step choice;
        // With no row chosen, the not-found dialog follows and is aborted.
        const char* chosen; // null: nothing chosen, the dialog follows
    } cases[] = {
        {"OK", ChooseRow(1, "OKBtn"), "B.dll"},
        {"double click", ChooseRow(0, nullptr), "A.dll"},
        {"Cancel", ChooseRow(0, "CancelBtn"), nullptr},
    };
    AddDriver(FullDriver, "A.dll");
    AddDriver(BareDriver, "B.dll");
    for (Case& c : cases) {
        // A fresh start with an empty session each round, so the last round's stored driver is not
        // picked up again without asking.
        StartProgram("");
        ModalSteps modals;
        modals.Then(std::move(c.choice));
        if (!c.chosen)
            modals.Then(Press("AbortBtn"));
        EXPECT_EQ(Find(), c.chosen != nullptr) << c.name;
        EXPECT_EQ(modals.Titles().value(0), "Which programmer?") << c.name;
        EXPECT_EQ(modals.Pending(), 0u) << c.name;
        if (c.chosen) {
            EXPECT_EQ(Setting("DLLName"), ProgDir() + "/" + c.chosen) << c.name;
        }
    }
}

// Rescan tries the drivers on the stored LPT3 rather than FX1 as a full scan gives, stores the
// pair, and leaves one status item.
TEST_F(DiscoveryTest, RescanFindsADriverOnTheLastInterfaceAndLeavesTheStatusAsItWas) {
    AddDriver(FullDriver, "Full.dll");
    StartProgram("LastProgrammer.Interface=LPT3\n");
    ModalSteps modals;
    modals.Then(Press("RescanBtn"));
    EXPECT_TRUE(Find());
    EXPECT_EQ(discovery_->SelectedInterface(), "LPT3");
    EXPECT_EQ(Setting("DLLName"), ProgDir() + "/Full.dll");
    EXPECT_EQ(Setting("Interface"), "LPT3");
    ASSERT_EQ(StatusStack->Items().size(), 1u);
}

TEST_F(DiscoveryTest, ScanAllFromTheDialogFindsAndStores) {
    AddDriver(FullDriver, "Full.dll");
    // Scan all ignores the stored interface and finds the fixture on FX1.
    StartProgram("LastProgrammer.Interface=NONE\n");
    ModalSteps modals;
    modals.Then(Press("ScanAllBtn"));
    EXPECT_TRUE(Find());
    EXPECT_EQ(Setting("Interface"), "FX1");
}

// Demo mode loads the demo driver on the Demo interface and writes neither setting.
TEST_F(DiscoveryTest, DemoModeIsNeverStored) {
    AddDriver(DemoDriver, "Vexilo.dll");
    ModalSteps modals;
    modals.Then(Press("DemoBtn"));
    EXPECT_TRUE(Find());
    EXPECT_EQ(discovery_->SelectedInterface(), "Demo");
    EXPECT_EQ(found_->LibraryPath(), ProgDir() + "/Vexilo.dll");
    EXPECT_EQ(Setting("DLLName"), "");
    EXPECT_EQ(Setting("Interface"), "");
}

// Library names are compared in upper case: demo mode finds the demo driver under its name in
// any letter case, and loads the file as it is named.
TEST_F(DiscoveryTest, DemoModeFindsTheDemoDriverInAnyLetterCase) {
    for (const char* name : {"VEXILO.DLL", "vexilo.dll", "vExIlO.Dll"}) {
        SCOPED_TRACE(name);
        // The directory is emptied each round so the demo driver exists under one name only.
        std::filesystem::remove_all(ProgDir());
        std::filesystem::create_directory(ProgDir());
        AddDriver(DemoDriver, name);
        StartProgram("");
        // No message box may appear, which shows the name was matched without a case error.
        test::ScriptedMessageBoxes boxes;
        ModalSteps modals;
        modals.Then(Press("DemoBtn"));
        EXPECT_TRUE(Find());
        EXPECT_TRUE(boxes.Boxes().empty());
        // Guarded so a failed Find reports a mismatch instead of dereferencing null.
        EXPECT_EQ(found_ ? found_->LibraryPath() : "", ProgDir() + "/" + name);
        EXPECT_EQ(discovery_->SelectedInterface(), "Demo");
    }
}

// A driver that throws while it is asked for its name or its programmer counts as not found,
// on the last interface as in a scan, and demo mode is still offered.
TEST_F(DiscoveryTest, ADriverThatThrowsIsNotFoundAndDemoModeIsOffered) {
    AddDriver(FullDriver, "Full.dll");
    AddDriver(DemoDriver, "Vexilo.dll");
    const std::string lastProgrammer =
        "LastProgrammer.DLLName=" + ProgDir() + "/Full.dll\nLastProgrammer.Interface=LPT2\n";
    for (const std::string& session : {std::string(), lastProgrammer}) {
        for (const char* entry : {"init_programmer", "get_programmer_name"}) {
            // Two sessions, two entry points and two kinds of throw: eight starts in all.
            for (int how : {ThrowStandard, ThrowInteger}) {
                SCOPED_TRACE(session + entry + std::to_string(how));
                // Made before StartProgram, so the copied Full.dll throws from that entry for the
                // whole start.
                const test::ScopedMisbehaviour throwing(ProgDir() + "/Full.dll", entry, how);
                StartProgram(session);
                ModalSteps modals;
                modals.Then(Press("DemoBtn"));
                EXPECT_TRUE(Find());
                EXPECT_EQ(discovery_->SelectedInterface(), "Demo");
                // Only the not-found dialog appears, whether the driver was reached through the
                // stored name or by the scan.
                EXPECT_EQ(modals.Titles(), QStringList({"Last known programmer not found"}));
                ASSERT_EQ(StatusStack->Items().size(), 1u);
            }
        }
    }
}

TEST_F(DiscoveryTest, DemoModeWithoutTheDemoDriverEndsWithTwoBoxes) {
    test::ScriptedMessageBoxes boxes;
    ModalSteps modals;
    modals.Then(Press("DemoBtn"));
    EXPECT_FALSE(Find());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Demo DLL not found");
    // rfind from position 0 returns 0 only when the text begins with that prefix.
    EXPECT_EQ(boxes.Boxes()[0].text.rfind("Your programmer directory\n(" + ProgDir() + ")\n", 0),
              0u);
    EXPECT_EQ(boxes.Boxes()[1].caption, "No Demo mode");
    EXPECT_EQ(boxes.Boxes()[1].text,
              "There is no VEXILO.DLL available.\nThe program will now exit.");
}

// Both demo-named files are skipped whatever their case; the walk stops at C_Broken.dll, so
// D_Full.dll is never reached and nothing is found.
TEST_F(DiscoveryTest, TheWalkSkipsDemoDriversAndStopsAtABrokenOne) {
    AddDriver(FullDriver, "vexilo.dll");
    AddDriver(FullDriver, "ToRvIx.DLL");
    home_.Write("Prog/C_Broken.dll", "not a library");
    AddDriver(FullDriver, "D_Full.dll");
    ModalSteps modals;
    // Closing the dialog another way asks again after another attempt.
    modals.Then(Reject()).Then(Press("AbortBtn"));
    EXPECT_FALSE(Find());
    EXPECT_EQ(modals.Titles(),
              QStringList({"Last known programmer not found", "Last known programmer not found"}));
}

// After an answer that ends the start the splash screen stays away: the program ends, and the
// start-up window must not flash up again. After one that goes on, it is back while the drivers
// are tried.
TEST_F(DiscoveryTest, TheSplashScreenComesBackOnlyWhenTheStartGoesOn) {
    AddDriver(FullDriver, "Full.dll");
    const struct {
        const char* name;
        std::vector<ModalSteps::Step> steps;
        bool found;
    } cases[] = {
        {"abort", {Press("AbortBtn")}, false},
        {"no demo driver", {Press("DemoBtn"), PressOk(), PressOk()}, false},
        {"rescan", {Press("RescanBtn")}, true},
    };
    // Made once outside the loop so the two boxes of the no-demo case are real modal windows that
    // PressOk can answer.
    const QtBoxes boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgram("LastProgrammer.Interface=LPT3\n");
        // Made after StartProgram, so the splash's first show at construction is not recorded.
        const SplashWatch watch(*splash_);
        ModalSteps modals;
        for (const ModalSteps::Step& step : c.steps)
            modals.Then(step);
        EXPECT_EQ(Find(), c.found);
        EXPECT_EQ(modals.Pending(), 0u);
        // Only a rescan brings the splash back after the last question; for the ending answers
        // nothing follows it.
        EXPECT_EQ(watch.AfterLastQuestion(), c.found ? QStringList{"splash"} : QStringList{});
        EXPECT_FALSE(splash_->isVisible());
    }
}

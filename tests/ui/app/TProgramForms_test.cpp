// The forms as the program makes and wires them, over the program's objects, with the demo
// programmer and a device directory that holds a fixture library (with notes and an aux menu)
// and the delivered Velnor1 (with neither). Also: a form cannot be made without what it needs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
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
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/settings/TZUVConfig.h"
#include "support/ModalSteps.h"
#include "support/ShownAsDrawn.h"
#include "ui/InertEditorPeers.h"
#include "ui/ProgramWorld.h"
#include "ui/SrecFiles.h"
#include "ui/app/TProgramForms.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/bufferedit/THexGrid.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TSplashScreen.h"
#include "ui/widgets/THexEdit.h"

using namespace zuv;
using namespace zuv::test;
using zuv::ui::TBufferEditForm;
using zuv::ui::TDevSelectForm;
using zuv::ui::TMainForm;
using zuv::ui::TProgramForms;

namespace {

const char* const DemoDriver = ZUV_HOME_DIR "Prog/Vexilo.dll";
const char* const FixtureChoice = R"("FxDevGood.dll","Fixture","FX8","Dip","28","8","")";
const char* const VelnorChoice =
    R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40","8","68HC705C9A_DIP")";

// The top-level window on the screen with this caption, or null.
QWidget* Shown(const QString& caption) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == caption)
            return window;
    }
    return nullptr;
}

class ProgramFormsTest : public ::testing::Test {
protected:
    ProgramFormsTest() {
        std::filesystem::copy_file(ZUV_FIXTURE_DIR "FxDevGood.dll", devices_.File("FxDevGood.dll"));
        std::filesystem::copy_file(ZUV_HOME_DIR "Devs/Velnor1.dll", devices_.File("Velnor1.dll"));
        ZUVConfig->DeviceDir = devices_.Path();
    }
    ~ProgramFormsTest() override {
        ReplaceActiveDevDLL();
        forms_.reset();
        DebugMode = false;
    }

    // Start-up with a stored device: the forms are made, and the main window shows with the
    // demo programmer found.
    void Start(const std::string& storedDevice) {
        ZUVConfig->WriteString("Device", "AutoSelect", storedDevice);
        forms_ = std::make_unique<TProgramForms>();
        Main().SetProgrammer(std::make_unique<TProgDLL>(DemoDriver, OEMName));
        Main().show();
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

    ProgramWorld world_;
    TempDir devices_;
    std::unique_ptr<TProgramForms> forms_;
};

TEST_F(ProgramFormsTest, DeviceNotesCommandShowsTheNotesOfTheSelectedDevice) {
    ASSERT_NO_FATAL_FAILURE(Start(FixtureChoice));
    ASSERT_NE(ActiveDevDLL, nullptr);
    const QString caption = "Device Notes: Fixture FX8";
    EXPECT_EQ(Shown(caption), nullptr) << "Prefs.ShowNote is off";

    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    QTest::keyClick(&Main(), Qt::Key_N, Qt::ControlModifier);
    QWidget* notes = Shown(caption);
    ASSERT_NE(notes, nullptr);
    const auto* text = notes->findChild<QTextEdit*>("DevNote");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText().toStdString(), "Fixture notes.\nSecond line.\n");
}

TEST_F(ProgramFormsTest, AuxDevListsOnlyTheItemsOfTheLibraryNowActive) {
    DebugMode = true;
    ASSERT_NO_FATAL_FAILURE(Start(FixtureChoice));
    EXPECT_EQ(Items("AuxDev1"), (std::vector<std::string>{"First aux", "Second aux"}));

    ModalSteps steps;
    steps.Then([](QWidget& dialog) {
        auto& makers = ChildOf<QListWidget>(dialog, "ManuListBox");
        const QList<QListWidgetItem*> motorola = makers.findItems("Motorola", Qt::MatchExactly);
        ASSERT_EQ(motorola.size(), 1);
        QTest::mouseClick(makers.viewport(), Qt::LeftButton, {},
                          makers.visualItemRect(motorola.first()).center());
        QTest::mouseClick(&ChildOf<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    });
    Click(Main(), "DevSelectBtn");
    ASSERT_NE(ActiveDevDLL, nullptr);
    EXPECT_EQ(ActiveDevDLL->DeviceName(), "68HC705C9A");
    EXPECT_TRUE(Items("AuxDev1").empty());
}

// A library's aux command may change the buffer behind the editor's back: what the editor shows
// afterwards is the buffer as it is now.
TEST_F(ProgramFormsTest, AnAuxItemOfTheLibraryRepaintsTheBufferEditor) {
    DebugMode = true;
    ASSERT_NO_FATAL_FAILURE(Start(FixtureChoice));
    Click(Main(), "EditBufferBitBtn");
    TBufferEditForm& editor = forms_->BufferEditForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QCoreApplication::processEvents();
    QWidget& grid = *editor.HexGrid1();
    ASSERT_TRUE(ShownAsDrawnNow(grid));

    VirtBuffer->WriteByte(0x11, 0x5A);
    Main().findChild<QMenu*>("AuxDev1")->actions().value(0)->trigger();
    EXPECT_TRUE(ShownAsDrawnNow(grid));
}

// The window asks discovery for the programmer at its first showing and shows what it found:
// the programmer's name in the caption and, in debug mode, its own menu.
TEST_F(ProgramFormsTest, FirstShowingFindsTheProgrammerAndShowsItsMenuInDebugMode) {
    DebugMode = true;
    ZUVConfig->WriteString("LastProgrammer", "DLLName", DemoDriver);
    ZUVConfig->WriteString("LastProgrammer", "Interface", "DEMO");
    ZUVConfig->WriteString("Device", "AutoSelect", FixtureChoice);
    forms_ = std::make_unique<TProgramForms>();
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    ASSERT_NE(Main().Programmer(), nullptr);
    EXPECT_EQ(Main().Programmer()->LibraryPath(), DemoDriver);
    const QString name = QString::fromStdString(Main().Programmer()->GetProgrammerName());
    EXPECT_TRUE(Main().windowTitle().startsWith(name + " - v"))
        << Main().windowTitle().toStdString();
    EXPECT_TRUE(Main().findChild<QMenu*>("AuxProg1")->menuAction()->isVisible());
    EXPECT_EQ(Items("AuxProg1"),
              (std::vector<std::string>{"Insert Blank Part", "Insert Programmed Part"}));
    EXPECT_FALSE(forms_->SplashScreen().isVisible());
}

TEST_F(ProgramFormsTest, AfterAFailedLoadTheEditorStillNamesTheFileTheBufferHolds) {
    ASSERT_NO_FATAL_FAILURE(Start(VelnorChoice));
    Click(Main(), "EditBufferBitBtn");
    QWidget* editor = Shown("Buffer Editor");
    ASSERT_NE(editor, nullptr);
    // The checksum of the first record is wrong (0xF2 is right).
    const std::string bad = world_.Dir().Write("bad.hex", ":0400000001020304F0\n:00000001FF\n");

    const auto withButton = [&](const std::string& path, const std::string& type) {
        ModalSteps steps;
        steps.Then(ChooseFile(path, type)).Then(PressOk());
        Click(*editor, "LoadFileButton");
    };
    const auto dropped = [&](const std::string& path, const std::string& type) {
        ModalSteps steps;
        steps
            .Then([type](QWidget& choice) {
                auto& list = ChildOf<QListWidget>(choice, "List");
                list.setCurrentItem(
                    list.findItems(QString::fromStdString(type), Qt::MatchExactly).value(0));
                ChildOf<QPushButton>(choice, "BitBtnOK").click();
            })
            .Then(PressOk());
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        // As the window system brings a drag: it enters the window, then drops.
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &enter);
        QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &drop);
    };
    const std::function<void(const std::string&, const std::string&)> ways[] = {withButton,
                                                                                dropped};
    for (uint8_t way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Load File" : "dropped");
        world_.Boxes().Clear();
        const std::vector<uint8_t> data = Pattern(0x40, way);
        const std::string good = MakeDataFile(world_.Dir(), "good.s19", data, 0, "-motorola");
        ways[way](good, "Motorola S-Record");
        const std::string caption = "Buffer Editor - " + good;
        EXPECT_EQ(editor->windowTitle().toStdString(), caption);

        ways[way](bad, "Intel HEX");
        ASSERT_EQ(world_.Boxes().Boxes().size(), 2u);
        EXPECT_EQ(world_.Boxes().Boxes()[1].caption, "Load Failed");
        EXPECT_EQ(world_.Bytes(0, 0x40), data);
        EXPECT_EQ(editor->windowTitle().toStdString(), caption);
        editor->setWindowTitle("Buffer Editor");
    }
}

// The editor's Search and Again through the program's own dialogs: a pattern found twice is
// found at its first place, Again moves on to the second, and the next Search starts behind it.
TEST_F(ProgramFormsTest, SearchThenAgainFindsBothPlacesOfAPattern) {
    ASSERT_NO_FATAL_FAILURE(Start(VelnorChoice));
    Click(Main(), "EditBufferBitBtn");
    TBufferEditForm& editor = forms_->BufferEditForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const std::vector<uint8_t> pattern = {0xC3, 0x5A, 0x17};
    for (const uint32_t at : {0x123u, 0x2345u})
        for (size_t i = 0; i < pattern.size(); ++i)
            VirtBuffer->WriteByte(at + static_cast<uint32_t>(i), pattern[i]);
    {
        ModalSteps steps;
        steps.Then([](QWidget& dialog) {
            EXPECT_EQ(ChildOf<ui::THexEdit>(dialog, "StartAddress").text(), "00000000");
            EXPECT_EQ(ChildOf<ui::THexEdit>(dialog, "EndAddress").text(), "00003FFF");
            ChildOf<QLineEdit>(dialog, "SearchBox").setText("C35A17");
            ChildOf<QPushButton>(dialog, "OKBtn").click();
        });
        Click(editor, "SearchButton");
    }
    EXPECT_EQ(editor.HexGrid1()->Address(), 0x123u);
    Click(editor, "SearchAgainBtn");
    EXPECT_EQ(editor.HexGrid1()->Address(), 0x2345u);
    EXPECT_TRUE(world_.Boxes().Boxes().empty());

    ModalSteps steps;
    steps.Then([](QWidget& dialog) {
        EXPECT_EQ(ChildOf<ui::THexEdit>(dialog, "StartAddress").text(), "00002346");
        ChildOf<QPushButton>(dialog, "OKBtn").click();
    });
    Click(editor, "SearchButton");
    ASSERT_EQ(world_.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(world_.Boxes().Boxes()[0].text, "Search data not found.");
    EXPECT_EQ(editor.HexGrid1()->Address(), 0x2345u);
}

// Each save under a new name moves the names saved before one place down the numbered history.
TEST_F(ProgramFormsTest, ThreeSavesUnderThreeNamesKeepTheFirstTwoInTheHistory) {
    ASSERT_NO_FATAL_FAILURE(Start(VelnorChoice));
    std::vector<std::string> saved;
    for (const char* name : {"one.hex", "two.hex", "three.hex"}) {
        saved.push_back(world_.Dir().File(name));
        ModalSteps steps;
        steps.Then(ChooseFile(saved.back(), "Intel HEX")).Then(PressOk());
        Main().findChild<QAction*>("Save1")->trigger();
        ASSERT_TRUE(std::filesystem::exists(saved.back())) << name;
    }
    const auto recent = [](const std::string& path) { return "\"" + path + "\",\"Intel HEX\""; };
    EXPECT_EQ(ZUVConfig->ReadString("MostRecentlyUsed", "SaveFileName"), recent(saved[2]));
    EXPECT_EQ(ZUVConfig->ReadString("MostRecentlyUsed", "SaveFileName1"), recent(saved[1]));
    EXPECT_EQ(ZUVConfig->ReadString("MostRecentlyUsed", "SaveFileName2"), recent(saved[0]));
    EXPECT_EQ(ZUVConfig->ReadString("MostRecentlyUsed", "SaveFileName3"), "");
}

// Shut-down frees the global objects while windows may still be on the screen (the splash
// screen, the editor, dialogs); the forms go after them, without the store, the log or the
// status stack.
TEST(ProgramShutDown, FormsOnTheScreenAreFreedAfterTheGlobals) {
    auto world = std::make_unique<ProgramWorld>();
    auto forms = std::make_unique<TProgramForms>();
    QWidget* const windows[] = {&forms->BufferEditForm(), &forms->DevNoteForm(),
                                &forms->Dialogs().Config()};
    for (QWidget* window : windows) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    world.reset();
    for (QWidget* window : windows)
        EXPECT_TRUE(window->isVisible());
    forms.reset();
}

// Leaving a window out of a form's collaborators does not compile; leaving out a dialog or a
// command stops the start with an error that names it. The fill dialog alone may be missing.
template <class Peers> constexpr bool MadeWithoutWindows = requires {
    Peers{};
};
static_assert(!MadeWithoutWindows<TMainForm::Peers>);
static_assert(!MadeWithoutWindows<TDevSelectForm::Peers>);
// The editor holds no window: all its collaborators are checked when it is made.
static_assert(MadeWithoutWindows<TBufferEditForm::Peers>);

// Each collaborator of the form, left out of otherwise complete ones in turn, stops the making
// of the form with the error that names it.
template <class Peers> using LeaveOut = std::pair<const char*, std::function<void(Peers&)>>;

template <class Form, class Peers>
void ExpectEachRefused(const std::function<Peers()>& complete, const std::string& form,
                       const std::vector<LeaveOut<Peers>>& leaveOuts) {
    for (const auto& [missing, leaveOut] : leaveOuts) {
        Peers peers = complete();
        leaveOut(peers);
        try {
            Form made(std::move(peers));
            ADD_FAILURE() << form << " made without " << missing;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), form + " was made without its " + missing + ".");
        }
    }
}

TEST(ProgramWiring, AFormMissingACollaboratorStopsTheStartNamingIt) {
    ProgramWorld world;
    const TProgramForms forms;
    const std::function<TMainForm::Peers()> mainPeers = [&forms] {
        return TMainForm::Peers{
            .AutoSelectDevice = [](const std::shared_ptr<TProgDLL>&) { return false; },
            .ChooseSplits = [](const TDevGeometry&) { return std::optional<ui::TSplitCounts>(); },
            .ShowPreferences = [] {},
            .BufferEditor = forms.BufferEditForm(),
            .Splash = forms.SplashScreen(),
            .DeviceNotes = forms.DevNoteForm(),
        };
    };
    ExpectEachRefused<TMainForm>(
        mainPeers, "TMainForm",
        {{"AutoSelectDevice", [](auto& peers) { peers.AutoSelectDevice = nullptr; }},
         {"ChooseSplits", [](auto& peers) { peers.ChooseSplits = nullptr; }},
         {"ShowPreferences", [](auto& peers) { peers.ShowPreferences = nullptr; }}});

    const std::function<TBufferEditForm::Peers()> editorPeers = InertEditorPeers;
    ExpectEachRefused<TBufferEditForm>(
        editorPeers, "TBufferEditForm",
        {{"BufferRange", [](auto& peers) { peers.BufferRange = nullptr; }},
         {"BuildRecentFilesMenu", [](auto& peers) { peers.BuildRecentFilesMenu = nullptr; }},
         {"RunSearchDialog", [](auto& peers) { peers.RunSearchDialog = nullptr; }},
         {"SearchRequest", [](auto& peers) { peers.SearchRequest = nullptr; }},
         {"SetSearchStart", [](auto& peers) { peers.SetSearchStart = nullptr; }},
         {"RunCopyDialog", [](auto& peers) { peers.RunCopyDialog = nullptr; }}});
    TBufferEditForm::Peers withoutFill = InertEditorPeers();
    withoutFill.RunFillDialog = nullptr;
    EXPECT_NO_THROW(TBufferEditForm{std::move(withoutFill)});
}

} // namespace

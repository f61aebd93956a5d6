#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/TZUVConfig.h"
#include "support/FixtureDevice.h"
#include "support/ScopedMisbehaviour.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "ui/InertEditorPeers.h"
#include "ui/app/ProgramBitmaps.h"
#include "ui/app/TExeVersion.h"
#include "ui/bufferedit/TAsciiGrid.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/bufferedit/THexGrid.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TSplashScreen.h"
#include "ui/widgets/THexEdit.h"
#include "zuv/DeviceLibrary.h"

using namespace zuv;
using zuv::test::TempDir;
using zuv::ui::TBufferEditForm;
using zuv::ui::TMainForm;

namespace {

const std::string FixtureLibrary = test::FixtureDevLib("FxDevGood");
const std::string DemoDriver = std::string(ZUV_HOME_DIR) + "Prog/Vexilo.dll";

// The program's own version, as the caption shows it: "1.0" for 1.0.0.1.
QString ShortVersion() {
    const ui::TExeVersion version;
    return version.GetMajorVersion() + version.GetMinorVersion();
}

MiscFunctRecord Misc(int32_t id, const char* name, const char* hint) {
    MiscFunctRecord r{};
    r.RecType = 2;
    r.FunctionID = id;
    std::strncpy(r.FunctionName, name, sizeof r.FunctionName - 1);
    std::strncpy(r.FunctionHint, hint, sizeof r.FunctionHint - 1);
    return r;
}

QImage Glyph(const QPushButton& button) {
    return button.icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage FirstGlyph(const char* bitmap) {
    return ui::LoadProgramBitmap(bitmap)
        .copy(0, 0, 16, 16)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// The windows a main window drives, for tests of the window on its own: an editor with nothing
// behind it, the splash screen and the notes window.
struct OwnWindows {
    ui::TBufferEditForm editor{test::InertEditorPeers()};
    ui::TSplashScreen splash;
    ui::TDevNoteForm notes;
};

// The program-wide objects of one test, made from a session of its own, and main windows on
// their own, with a device selection of the test's.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = dir_.Write("Test.zvs", "");
        std::string program = "Zuv";
        char* argv[] = {program.data(), session_.data(), nullptr};
        CreateGlobals(2, argv);
        windows_ = std::make_unique<OwnWindows>();
    }

    void TearDown() override {
        windows_.reset();
        ReplaceActiveDevDLL();
        DestroyGlobals();
    }

    // A window whose programmer is the demo driver, and whose device selection activates the
    // fixture library's device of that name (none for an empty name); the splits dialog answers
    // what the test gives, by default a cancel.
    std::unique_ptr<TMainForm> MakeForm(
        const std::string& device = "FX16",
        std::function<std::optional<ui::TSplitCounts>()> splits = [] { return std::nullopt; }) {
        device_ = device;
        auto form = std::make_unique<TMainForm>(TMainForm::Peers{
            .AutoSelectDevice =
                [this](const std::shared_ptr<TProgDLL>& programmer) {
                    return Activate(programmer);
                },
            .ChooseSplits = [splits](const TDevGeometry&) { return splits(); },
            .ShowPreferences = [] {},
            .BufferEditor = windows_->editor,
            .Splash = windows_->splash,
            .DeviceNotes = windows_->notes,
        });
        form_ = form.get();
        form->SetProgrammer(std::make_unique<TProgDLL>(DemoDriver, OEMName));
        return form;
    }

    bool Activate(const std::shared_ptr<TProgDLL>& programmer) {
        ReplaceActiveDevDLL();
        if (device_.empty())
            return false;
        ReplaceActiveDevDLL(std::make_unique<TDevDLL>(FixtureLibrary, programmer));
        ActiveDevDLL->SetGeometryNotification(form_->GeometryHandler());
        const bool sixteen = device_ == "FX16";
        const bool selected = ActiveDevDLL->SelectDevice(device_, "Fixture", "Dip",
                                                         sixteen ? 40 : 28, sixteen ? 16 : 8);
        if (librarySettings_)
            librarySettings_();
        return selected;
    }

    // The "Device" button: the window's select-device command.
    static void SelectDevice(TMainForm& form) {
        form.findChild<QPushButton*>("DevSelectBtn")->click();
    }
    // The window system's request to close the window.
    static void CloseRequest(TMainForm& form) {
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
    }

    // Shown and active, so that the keys reach the control with the focus.
    static void ShowActive(TMainForm& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    static QList<QPushButton*> MiscButtons(const TMainForm& form) {
        return form.findChild<QWidget*>("MiscFunctionPanel")
            ->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    }

    static QStringList MiscItems(const TMainForm& form) {
        QStringList names;
        for (const QAction* item : form.findChild<QMenu*>("DeviceFuncMenu")->actions()) {
            if (item->objectName().startsWith("MiscCommand"))
                names << item->objectName() + "=" + item->text();
        }
        return names;
    }

    test::ScriptedMessageBoxes boxes_;
    TempDir dir_;
    std::string session_;
    test::FixtureDevControls fixture_{FixtureLibrary};
    std::unique_ptr<OwnWindows> windows_;
    TMainForm* form_ = nullptr;
    // The device the selection activates; empty: the selection is cancelled.
    std::string device_;
    // What the library writes into the settings while it selects its device.
    std::function<void()> librarySettings_;
};

// A way the log pane stops showing while the program runs, and comes back.
struct PaneAway {
    const char* name;
    std::function<void()> away;
    std::function<void()> back;
};

std::vector<PaneAway> WaysToHideTheLogPane(QWidget& form) {
    const int width = form.width();
    return {
        {"window hidden", [&form] { form.hide(); }, [&form] { form.show(); }},
        {"window too narrow for the pane",
         [&form] { form.resize(form.minimumWidth(), form.height()); },
         [&form, width] { form.resize(width, form.height()); }},
    };
}

} // namespace

TEST(MainFormVersion, VersionTextOfTheFileVersion) {
    const ui::TVersionBlock block{{0x04E40409u},
                                  {{"\\StringFileInfo\\040904e4\\FileVersion", "1.1.0.2"}}};
    const ui::TExeVersion version(block, nullptr);
    EXPECT_EQ(TMainForm::VersionText(version), " - v1.1 (Release 0, Build 2)");
}

TEST_F(MainFormTest, ConstructionShowsTheBacklogAndLogsTheVersion) {
    auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), "VADEZEVO - v" + ShortVersion());
    EXPECT_EQ(form->width(), 640);
    QCoreApplication::processEvents();
    const QString log = form->findChild<QPlainTextEdit*>("LogBox")->toPlainText();
    EXPECT_TRUE(log.contains("Log Started - ")) << log.toStdString();
    const ui::TExeVersion version;
    EXPECT_TRUE(log.trimmed().endsWith("): VADEZEVO  - v" + ShortVersion() + " (Release " +
                                       version.GetRelease() + ", Build " + version.GetBuild() +
                                       ")"))
        << log.toStdString();
}

TEST_F(MainFormTest, CaptionFollowsProgrammerAndDevice) {
    auto form = MakeForm("");
    const QString title = QString::fromStdString(form->Programmer()->GetProgrammerName());
    form->show();
    EXPECT_EQ(form->windowTitle(), title + " - v" + ShortVersion());
    device_ = "FX16";
    SelectDevice(*form);
    EXPECT_EQ(form->windowTitle(), title + " - v" + ShortVersion() + " - Fixture FX16");
}

TEST_F(MainFormTest, StatusBarFollowsTheStatusStackWhileShown) {
    auto form = MakeForm();
    form->show();
    auto* bar = form->findChild<QStatusBar*>("MainStatusBar");
    EXPECT_EQ(bar->currentMessage(), "Idle");
    int caller = 0;
    StatusStack->Push("Busy", &caller);
    EXPECT_EQ(bar->currentMessage(), "Busy");
    form->hide();
    StatusStack->Pop(&caller);
    EXPECT_EQ(bar->currentMessage(), "Busy");
}

TEST_F(MainFormTest, FirstShowingActivatesTheDeviceAndShowsItsRanges) {
    auto form = MakeForm();
    form->show();
    ASSERT_NE(ActiveDevDLL, nullptr);
    // 0x80 sixteen-bit words take the buffer bytes 0..0xFF.
    EXPECT_EQ(form->findChild<ui::THexEdit*>("DevOffsetEnd")->text(), "0000007F");
    EXPECT_EQ(form->findChild<ui::THexEdit*>("BuffOffsetEnd")->text(), "000000FF");
    EXPECT_TRUE(form->findChild<QWidget*>("DeviceFunctions")->isEnabled());
    EXPECT_EQ(form->findChild<QPushButton*>("SplitsButton")->text(), "Splits(1:1) and Sets(1:1)");
    // The buffer takes writes only inside the device's range.
    VirtBuffer->WriteByte(0x100, 5);
    VirtBuffer->WriteByte(0xFF, 5);
    EXPECT_EQ(VirtBuffer->ReadByte(0x100), 0);
    EXPECT_EQ(VirtBuffer->ReadByte(0xFF), 5);
    // The buffer checksum is on and shown.
    EXPECT_TRUE(VirtBuffer->AutoChecksum());
    VirtBuffer->SetChecksum(-2);
    EXPECT_EQ(form->findChild<ui::THexEdit*>("BuffChecksum")->text(), "FFFFFFFE");
}

// A checksum the device library does not deliver shows as none, never as the checksum 0, and
// the log says why.
TEST_F(MainFormTest, AChecksumTheLibraryDoesNotDeliverShowsAsNone) {
    auto form = MakeForm();
    form->show();
    auto* device = form->findChild<ui::THexEdit*>("DevChecksum");
    auto* buffer = form->findChild<ui::THexEdit*>("BuffChecksum");
    device->SetValue(0x12345678);
    buffer->SetValue(0x12345678);
    const test::ScopedMisbehaviour noLast(FixtureLibrary, "GetLastChecksum", AnswerFailure);
    const test::ScopedMisbehaviour noBuffer(FixtureLibrary, "GetBufferChecksum", AnswerFailure);
    form->findChild<QPushButton*>("ReadButton")->click();
    EXPECT_EQ(device->text(), "");
    EXPECT_EQ(buffer->text(), "");
    QCoreApplication::processEvents();
    const QString log = form->findChild<QPlainTextEdit*>("LogBox")->toPlainText();
    EXPECT_TRUE(log.contains("The device library FxDevGood.dll delivered no checksum of the Read "
                             "operation."))
        << log.toStdString();
    EXPECT_TRUE(log.contains("The device library delivered no buffer checksum"))
        << log.toStdString();
}

TEST_F(MainFormTest, FirstShowingShowsTheBufferEditorAsStored) {
    ZUVConfig->WriteBool("BufferEditForm", "Visible", true);
    auto form = MakeForm();
    form->show();
    EXPECT_TRUE(windows_->editor.isVisible());
}

TEST_F(MainFormTest, ALowerBufferEndMovesTheEditorsCursorToIt) {
    auto form = MakeForm();
    SelectDevice(*form);
    TBufferEditForm& editor = windows_->editor;
    editor.show();
    editor.HexGrid1()->SetAddress(0xF0);
    ASSERT_EQ(editor.HexGrid1()->Address(), 0xF0u);
    ActiveDevDLL->Geometry()->SetDeviceSize(0x40);
    // Leaving a buffer field shows the buffer range as the geometry now holds it.
    emit form->findChild<ui::THexEdit*>("BuffOffsetStart")->editingFinished();
    EXPECT_EQ(form->findChild<ui::THexEdit*>("BuffOffsetEnd")->text(), "0000007F");
    EXPECT_EQ(editor.HexGrid1()->Address(), 0x7Fu);
    EXPECT_EQ(editor.AsciiGrid1()->Address(), 0x7Fu);
}

TEST_F(MainFormTest, ExtraFunctionsGetButtonsAndMenuItems) {
    fixture_.SetMisc({Misc(1, "One", "First"), Misc(2, "Two", ""), Misc(3, "Three", "Third")});
    auto form = MakeForm();
    SelectDevice(*form);
    const QList<QPushButton*> buttons = MiscButtons(*form);
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->text(), "Byte Swap");
    EXPECT_EQ(buttons[1]->text(), "One");
    EXPECT_EQ(buttons[1]->toolTip(), "First");
    EXPECT_EQ(buttons[3]->geometry(), QRect(6, 92, 91, 25));
    EXPECT_EQ(form->findChild<QWidget*>("MiscFunctionPanel")->height(), 128);
    EXPECT_EQ(MiscItems(*form),
              QStringList({"MiscCommand0=One", "MiscCommand1=Two", "MiscCommand2=Three"}));

    // Another device removes them all first; an 8-bit one has no byte swap.
    device_ = "FX8";
    SelectDevice(*form);
    ASSERT_EQ(MiscButtons(*form).size(), 3);
    EXPECT_EQ(MiscButtons(*form)[0]->text(), "One");
    EXPECT_EQ(form->findChild<QWidget*>("MiscFunctionPanel")->height(), 100);
    EXPECT_EQ(MiscItems(*form).size(), 3);
}

// A range field selected whole and typed over holds the digits typed; leaving it hands them to
// the device's geometry, and the ranges show what it made of them.
TEST_F(MainFormTest, TypingOverASelectedRangeFieldSetsTheRange) {
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
        const char* bufferRange;
    } cases[] = {
        {"DevOffsetEnd", "3F", "0000003F", "00000000-000000FF"},
        {"BuffOffsetEnd", "1FF", "000001FF", "00000100-000001FF"},
    };
    for (const auto& c : cases) {
        auto form = MakeForm();
        ASSERT_NO_FATAL_FAILURE(ShowActive(*form));
        auto* field = form->findChild<ui::THexEdit*>(c.field);
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, c.typed);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text().toStdString(), c.shown) << c.field;
        const auto shown = [&form](const char* name) {
            return form->findChild<ui::THexEdit*>(name)->text().toStdString();
        };
        EXPECT_EQ(shown("BuffOffsetStart") + "-" + shown("BuffOffsetEnd"), c.bufferRange)
            << c.field;
    }
}

// The controls that have the keyboard after each Tab from Read: by name, else by caption.
QStringList TabsFromRead(TMainForm& form, int presses) {
    form.findChild<QPushButton*>("ReadButton")->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focused = QApplication::focusWidget();
        const auto* button = qobject_cast<const QPushButton*>(focused);
        reached << (!focused                                    ? QStringLiteral("(nothing)")
                    : focused->objectName().isEmpty() && button ? button->text()
                                                                : focused->objectName());
    }
    return reached;
}

// The extra functions' buttons lie under Read, so Tab takes them there, also after another
// device rebuilt them.
TEST_F(MainFormTest, TabTakesTheExtraFunctionButtonsUnderRead) {
    fixture_.SetMisc({Misc(1, "One", ""), Misc(2, "Two", ""), Misc(3, "Three", "")});
    auto form = MakeForm();
    ASSERT_NO_FATAL_FAILURE(ShowActive(*form));
    EXPECT_EQ(TabsFromRead(*form, 5).join(", ").toStdString(),
              "ByteSwapButton, One, Two, Three, SplitsButton");
    device_ = "FX8";
    SelectDevice(*form);
    EXPECT_EQ(TabsFromRead(*form, 4).join(", ").toStdString(), "One, Two, Three, SplitsButton");
}

TEST_F(MainFormTest, ExtraFunctionButtonAndMenuItemDispatch) {
    fixture_.SetMisc({Misc(7, "Seven", ""), Misc(9, "Nine", "")});
    auto form = MakeForm("FX8");
    SelectDevice(*form);
    const QList<QPushButton*> buttons = MiscButtons(*form);
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click();
    EXPECT_EQ(fixture_.Dispatched(), 7);
    form->findChild<QAction*>("MiscCommand1")->trigger();
    EXPECT_EQ(fixture_.Dispatched(), 9);
    // The library added a function, but the buttons stay until the next device.
    EXPECT_EQ(MiscButtons(*form).size(), 2);
    EXPECT_TRUE(boxes_.Boxes().empty()) << "no success message for an extra function";
    EXPECT_EQ(StatusStack->Top()->text, "Idle");
}

TEST_F(MainFormTest, ByteSwapButtonFlipsTheHiddenSetting) {
    fixture_.SetMisc({});
    auto form = MakeForm();
    SelectDevice(*form);
    QPushButton* button = MiscButtons(*form).value(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Click here to Enable byte swapping");
    EXPECT_EQ(Glyph(*button), FirstGlyph("DISABLED"));
    button->click();
    EXPECT_TRUE(ZUVConfig->ReadHiddenBool("Device", "ByteSwap"));
    EXPECT_EQ(button->toolTip(), "Click here to Disable byte swapping");
    EXPECT_EQ(Glyph(*button), FirstGlyph("ENABLED"));
    button->click();
    EXPECT_FALSE(ZUVConfig->ReadHiddenBool("Device", "ByteSwap"));
    EXPECT_EQ(button->toolTip(), "Click here to Enable byte swapping");
}

TEST_F(MainFormTest, SuppressedByteSwapAndDevicePointers) {
    fixture_.SetMisc({});
    auto form = MakeForm();
    librarySettings_ = [] {
        ZUVConfig->WriteHiddenBool("Suppress", "ByteSwap", true);
        ZUVConfig->WriteHiddenBool("Suppress", "DevicePointers", true);
    };
    SelectDevice(*form);
    EXPECT_TRUE(MiscButtons(*form).isEmpty());
    EXPECT_FALSE(form->findChild<QWidget*>("MiscFunctionPanel")->isVisibleTo(form.get()));
    EXPECT_FALSE(form->findChild<ui::THexEdit*>("DevOffsetStart")->isEnabled());
    EXPECT_FALSE(form->findChild<QWidget*>("DevPointerPanel")->findChild<QLabel*>()->isEnabled());
}

TEST_F(MainFormTest, WithoutDeviceFunctionsAreDisabledAndPointersEnabled) {
    auto form = MakeForm("");
    SelectDevice(*form);
    EXPECT_FALSE(form->findChild<QWidget*>("DeviceFunctions")->isEnabled());
    EXPECT_TRUE(form->findChild<ui::THexEdit*>("DevOffsetStart")->isEnabled());
    EXPECT_FALSE(form->findChild<QPushButton*>("SplitsButton")->isEnabled());
}

TEST_F(MainFormTest, InvalidSplitCountDisablesTheSplitsButton) {
    auto form = MakeForm();
    SelectDevice(*form);
    auto* splits = form->findChild<QPushButton*>("SplitsButton");
    ActiveDevDLL->Geometry()->SetSplits(9);
    EXPECT_EQ(splits->text(), "Splits/Sets disabled");
    EXPECT_FALSE(splits->isEnabled());
    ActiveDevDLL->Geometry()->SetSplits(2);
    EXPECT_EQ(splits->text(), "Splits(1:2) and Sets(1:1)");
    EXPECT_TRUE(splits->isEnabled());
}

TEST_F(MainFormTest, MinimumWidthAndLogPaneHiding) {
    fixture_.SetMisc({Misc(1, "One", "")});
    auto form = MakeForm();
    form->show();
    EXPECT_EQ(form->minimumWidth(), 282);
    form->resize(100, form->height());
    EXPECT_EQ(form->width(), 282);
    auto* logBox = form->findChild<QPlainTextEdit*>("LogBox");
    form->resize(307, form->height());
    EXPECT_TRUE(logBox->isHidden());
    form->resize(308, form->height());
    EXPECT_FALSE(logBox->isHidden());
}

TEST_F(MainFormTest, MinimumHeightCoversTheExtraFunctions) {
    fixture_.SetMisc({Misc(1, "One", ""), Misc(2, "Two", ""), Misc(3, "Three", "")});
    auto form = MakeForm();
    const int before = form->minimumHeight();
    SelectDevice(*form);
    EXPECT_GT(form->minimumHeight(), before);
    EXPECT_GE(form->height(), form->minimumHeight());
}

TEST_F(MainFormTest, FormCloseStoresPlacementAndEditorVisibility) {
    auto form = MakeForm();
    SelectDevice(*form);
    form->move(12, 34);
    CloseRequest(*form);
    EXPECT_EQ(ActiveDevDLL, nullptr);
    EXPECT_EQ(form->Programmer(), nullptr);
    EXPECT_EQ(ZUVConfig->ReadString("MainForm", "Left"), "12");
    EXPECT_EQ(ZUVConfig->ReadString("MainForm", "Width"), std::to_string(form->width()));
    EXPECT_EQ(ZUVConfig->ReadString("BufferEditForm", "Visible"), "FALSE");
    EXPECT_EQ(ZUVConfig->ReadString("BufferEditForm", "Top"), "");

    windows_->editor.show();
    CloseRequest(*form);
    EXPECT_EQ(ZUVConfig->ReadString("BufferEditForm", "Visible"), "TRUE");
    EXPECT_EQ(ZUVConfig->ReadString("BufferEditForm", "Width"),
              std::to_string(windows_->editor.width()));
}

TEST_F(MainFormTest, PlacementIsRestoredOnConstruction) {
    ZUVConfig->WriteString("MainForm", "Left", "20");
    ZUVConfig->WriteString("MainForm", "Top", "30");
    ZUVConfig->WriteString("MainForm", "Width", "500");
    auto form = MakeForm();
    EXPECT_EQ(form->pos(), QPoint(20, 30));
    EXPECT_EQ(form->width(), 500);
}

TEST_F(MainFormTest, ModulesComeFromTheSeventhItemOfTheStoredDevice) {
    const struct {
        const char* autoSelect;
        const char* socket;
        const char* family;
    } cases[] = {
        {R"("Velnor1.dll","Motorola","68HC705C9A","DIP",40,8,"68HC705C9A_DIP")", "DIP40",
         "MC68HC705"},
        {R"("Velnor1.dll","Motorola","68HC705C9A","DIP",40,8)", "kept", "kept"},
        {R"("Velnor1.dll","Motorola","68HC705C9A","DIP",40,8,"")", "kept", "kept"},
    };
    for (const auto& c : cases) {
        auto form = MakeForm();
        auto* socket = form->findChild<QLabel*>("SockMod");
        auto* family = form->findChild<QLabel*>("FamilyMod");
        socket->setText("kept");
        family->setText("kept");
        librarySettings_ = [&c] { ZUVConfig->WriteString("Device", "AutoSelect", c.autoSelect); };
        SelectDevice(*form);
        EXPECT_EQ(socket->text(), c.socket) << c.autoSelect;
        EXPECT_EQ(family->text(), c.family) << c.autoSelect;
    }
}

TEST_F(MainFormTest, SplitsDialogAppliesItsCountsToTheGeometry) {
    std::string statusDuringDialog;
    auto form = MakeForm("FX16", [&] {
        statusDuringDialog = StatusStack->Top()->text;
        return std::optional<ui::TSplitCounts>({2, 2, 1, 1});
    });
    SelectDevice(*form);
    form->findChild<QPushButton*>("SplitsButton")->click();
    EXPECT_EQ(statusDuringDialog, "Configuring Splits and Sets");
    EXPECT_EQ(StatusStack->Top()->text, "Idle");
    EXPECT_EQ(ActiveDevDLL->Geometry()->Splits(), 2);
    EXPECT_EQ(form->findChild<QPushButton*>("SplitsButton")->text(), "Splits(2:2) and Sets(1:1)");
    // Two 16-bit devices side by side: 0x80 words take 0x200 buffer bytes.
    EXPECT_EQ(form->findChild<ui::THexEdit*>("BuffOffsetEnd")->text(), "000001FF");
}

TEST_F(MainFormTest, ChecksumAfterTheWindowIsGoneReachesNoWindow) {
    MakeForm()->show();
    // The window that showed the checksum is destroyed; the buffer must not call into it.
    VirtBuffer->SetChecksum(1);
    VirtBuffer->UpdateChecksum();
    EXPECT_EQ(VirtBuffer->Checksum(), 0);
}

// A long line (a failed load's reason) logged while the log pane is not shown, the window hidden
// or too narrow for the pane, does not carry the pane's view sideways when it shows again: every
// line still shows from its start, its time and number in view. A person who scrolls right
// stays there while new lines come.
TEST_F(MainFormTest, TheLogPaneKeepsItsViewAtTheStartOfTheLines) {
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* pane = form->findChild<QPlainTextEdit*>("LogBox");
    QScrollBar* across = pane->horizontalScrollBar();
    // The character at the pane's left edge, in the last line.
    const auto firstShown = [pane] {
        QCoreApplication::processEvents();
        const QRect line = pane->cursorRect(QTextCursor(pane->document()->lastBlock()));
        return pane->cursorForPosition(QPoint(1, line.center().y())).positionInBlock();
    };
    for (const PaneAway& way : WaysToHideTheLogPane(*form)) {
        SCOPED_TRACE(way.name);
        way.away();
        ASSERT_FALSE(pane->isVisible());
        ProgramLog().Add("Load failed: " + std::string(400, 'x'), 0);
        QCoreApplication::processEvents();
        way.back();
        ASSERT_TRUE(pane->isVisible());
        ProgramLog().Add("short", 0);
        EXPECT_EQ(firstShown(), 0);
        EXPECT_EQ(across->value(), 0);
    }

    across->setValue(across->maximum() / 2);
    const int scrolled = across->value();
    ASSERT_GT(scrolled, 0);
    ProgramLog().Add("Load failed again: " + std::string(600, 'y'), 0);
    ProgramLog().Add("short again", 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(across->value(), scrolled);
}

// A selection a person made in the log pane with the mouse, dragged or double-clicked, is still
// there when the pane shows again after lines came while the window was hidden or too narrow for
// the pane.
TEST_F(MainFormTest, TheLogPaneKeepsASelectionThroughLinesThatCameWhileItWasHidden) {
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* pane = form->findChild<QPlainTextEdit*>("LogBox");
    QWidget* view = pane->viewport();
    ProgramLog().Add("select from here", 0);
    QCoreApplication::processEvents();
    // The place in the pane before a character of the text.
    const auto at = [pane](const QString& text, int character) {
        QTextCursor cursor = pane->document()->find(text);
        cursor.setPosition(cursor.selectionStart() + character);
        return pane->cursorRect(cursor).center();
    };
    const struct {
        const char* name;
        std::function<void()> select;
        const char* selected;
    } selections[] = {
        {"dragged",
         [&] {
             QTest::mousePress(view, Qt::LeftButton, {}, at("select from here", 0));
             QTest::mouseMove(view, at("select from here", 11));
             QTest::mouseRelease(view, Qt::LeftButton, {}, at("select from here", 11));
         },
         "select from"},
        {"double-clicked", [&] { QTest::mouseDClick(view, Qt::LeftButton, {}, at("here", 1)); },
         "here"},
    };
    for (const auto& selection : selections) {
        for (const PaneAway& way : WaysToHideTheLogPane(*form)) {
            SCOPED_TRACE(std::string(selection.name) + ", " + way.name);
            // A click elsewhere first: a press inside a selection would start dragging it.
            QTest::mouseClick(view, Qt::LeftButton, {}, at("Log Started", 0));
            selection.select();
            ASSERT_EQ(pane->textCursor().selectedText(), selection.selected);
            way.away();
            ASSERT_FALSE(pane->isVisible());
            ProgramLog().Add("came while hidden", 0);
            ProgramLog().Add("came too", 0);
            QCoreApplication::processEvents();
            way.back();
            QCoreApplication::processEvents();
            ASSERT_TRUE(pane->isVisible());
            EXPECT_EQ(pane->textCursor().selectedText(), selection.selected);
        }
    }
}

// Every window of the program shows its captions, glyphs and list items whole in the font it
// actually uses, with the texts it shows at their longest. CTest runs this program at several
// fonts and scale factors; ZUV_TEST_FONT_POINTS gives the application's font its point size, as
// a desktop's font setting does.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/buffer/TDevGeometry.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "support/ModalSteps.h"
#include "support/TempDir.h"
#include "support/WholeCaptions.h"
#include "ui/InertEditorPeers.h"
#include "ui/ProgramWorld.h"
#include "ui/app/ProgramBitmaps.h"
#include "ui/app/QtMessageBoxes.h"
#include "ui/app/TProgramForms.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/bufferedit/TCopyBufferForm.h"
#include "ui/bufferedit/TFillForm.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevRecTreeForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/dialogs/TAboutForm.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/dialogs/TFancyMsg.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/dialogs/TSaveFileForm.h"
#include "ui/dialogs/TSerializeForm.h"
#include "ui/dialogs/TSplitsForm.h"
#include "ui/dialogs/TStringInputForm.h"
#include "ui/dialogs/TStringListChoice.h"
#include "ui/mainwindow/TChooseImageForm.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TProgressForm.h"
#include "ui/mainwindow/TScanProg.h"
#include "ui/mainwindow/TSplashScreen.h"

using namespace zuv;
using namespace zuv::ui;
using zuv::test::ClippedControls;

namespace {

class DesktopFont : public ::testing::Environment {
public:
    void SetUp() override {
        const int points = qEnvironmentVariableIntValue("ZUV_TEST_FONT_POINTS");
        if (points <= 0)
            return;
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
};
[[maybe_unused]] const ::testing::Environment* const desktopFont =
    ::testing::AddGlobalTestEnvironment(new DesktopFont);

const std::string DemoDriver = std::string(ZUV_HOME_DIR) + "Prog/Vexilo.dll";

std::string FontName() {
    return QApplication::font().toString().toStdString();
}

std::string Listed(const QStringList& problems) {
    return problems.join(QStringLiteral("\n")).toStdString();
}

void ExpectFunctionButtonsWhole() {
    const struct {
        std::string directory;
        const char* storedDevice;
        const char* button;
    } devices[] = {
        {std::string(ZUV_HOME_DIR) + "Devs",
         R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40","8","68HC705C9A_DIP")",
         "Auto Security"},
        {ZUV_FIXTURE_DIR, R"("FxDevGood.dll","Fixture","FX16","Dip","40","16","")", "Byte Swap"},
    };
    for (const auto& d : devices) {
        ZUVConfig->DeviceDir = d.directory;
        ZUVConfig->WriteString("Device", "AutoSelect", d.storedDevice);
        const TProgramForms forms;
        TMainForm& form = forms.MainForm();
        form.SetProgrammer(std::make_unique<TProgDLL>(DemoDriver, "Zuv"));
        form.show();
        const struct Deactivate {
            ~Deactivate() { ReplaceActiveDevDLL(); }
        } deactivate;
        ASSERT_NE(ActiveDevDLL, nullptr) << d.storedDevice;
        // The splits button's longest caption, as the library may set the splits.
        TDevGeometry& geometry = *ActiveDevDLL->Geometry();
        geometry.SetSplits(8);
        geometry.SetSelectedSplit(8);
        geometry.SetSets(8);
        geometry.SetSelectedSet(8);
        ASSERT_EQ(form.findChild<QPushButton*>("SplitsButton")->text(),
                  "Splits(8:8) and Sets(8:8)");
        QPushButton* button = nullptr;
        for (QPushButton* candidate : form.findChildren<QPushButton*>()) {
            if (candidate->text() == d.button)
                button = candidate;
        }
        ASSERT_NE(button, nullptr) << d.button;
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(Listed(ClippedControls(form)), "") << d.button << " " << FontName();
        // The window cannot be made so narrow that the panels lie over each other; its title
        // bar may then cut the caption, as the person narrowed it.
        form.resize(0, form.height());
        QStringList problems;
        test::whole_captions::CheckShownControls(form, problems);
        EXPECT_EQ(Listed(problems), "") << d.button << " " << FontName();
    }
}

} // namespace

TEST(WindowLayout, EveryDialogShowsItsTextsWhole) {
    test::ProgramWorld world;
    // The longest texts these forms show: the demo programmer's name as the application's title,
    // the longest description of the splits, every file type in the lists.
    QCoreApplication::setApplicationName("Demo Programmer");
    TDevGeometry geometry;
    geometry.SetWordBits(16);
    geometry.SetDeviceSize(0x2000);
    geometry.SetSplits(8);
    geometry.SetSelectedSplit(7);
    geometry.SetSets(8);
    geometry.SetSelectedSet(7);
    const std::function<std::unique_ptr<QWidget>()> makers[] = {
        [] { return std::make_unique<TFillForm>(); },
        [] { return std::make_unique<TBufferSearchForm>(); },
        [] { return std::make_unique<TCopyBufferForm>(); },
        [&geometry] {
            auto form = std::make_unique<TSplitsForm>();
            form->SetGeometry(&geometry);
            return form;
        },
        [] { return std::make_unique<TStringInputForm>(); },
        [] { return std::make_unique<TAboutForm>(); },
        [] { return std::make_unique<TConfigForm>(); },
        [] { return std::make_unique<TBufferEditForm>(test::InertEditorPeers()); },
        [] { return std::make_unique<TLoadFileForm>(); },
        [] { return std::make_unique<TSaveFileForm>(); },
        [] { return std::make_unique<TDevNoteForm>(); },
        [] { return std::make_unique<TDevRecTreeForm>(); },
        [] { return std::make_unique<TSplashScreen>(); },
        [] { return std::make_unique<TScanProg>(); },
        [] {
            auto form = std::make_unique<TChooseImageForm>();
            form->AddItem(LoadProgramBitmap("NOPIC"), "Demo Programmer");
            return form;
        },
        [] {
            auto form = std::make_unique<TStringListChoice>();
            form->setWindowTitle("Choose file type");
            std::vector<std::string> names;
            FileTypeList->GetNames(&names);
            for (const std::string& name : names)
                form->List()->addItem(QString::fromStdString(name));
            return form;
        },
        [] { return std::make_unique<TProgressForm>(); },
        [] { return std::make_unique<TSerializeForm>(); },
        [] { return std::make_unique<TFancyMsg>(); },
    };
    for (const auto& make : makers) {
        const std::unique_ptr<QWidget> form = make();
        EXPECT_EQ(Listed(ClippedControls(*form)), "") << form->objectName().toStdString();
    }
}

// The main window with the buttons of a device's extra functions: the device library's own
// ("Auto Security" with its glyph) and the 16-bit fixture device's "Byte Swap" and function; in
// the default font and in a larger one, since the window measures what it shows.
TEST(WindowLayout, MainWindowShowsEveryFunctionButtonWhole) {
    test::ProgramWorld world;
    const QFont defaultFont = QApplication::font();
    QFont larger = defaultFont;
    larger.setPointSizeF(defaultFont.pointSizeF() * 1.5);
    for (const QFont& font : {defaultFont, larger}) {
        QApplication::setFont(font);
        ExpectFunctionButtonsWhole();
    }
    QApplication::setFont(defaultFont);
}
// The selection dialog over a library whose makers and devices carry long names, in debug mode
// with its debug panel too.
TEST(WindowLayout, DeviceSelectionShowsLongNamesWhole) {
    test::ProgramWorld world;
    test::TempDir devices;
    std::filesystem::copy_file(std::string(ZUV_FIXTURE_DIR) + "FxDevLongNames.dll",
                               devices.File("FxDevLongNames.dll"));
    ZUVConfig->DeviceDir = devices.Path();
    const auto programmer = std::make_shared<TProgDLL>(DemoDriver, "Zuv");
    for (const bool debug : {false, true}) {
        DebugMode = debug;
        const TProgramForms forms;
        TDevSelectForm& form = forms.DevSelectForm();
        form.SetProgrammer(programmer);
        test::ModalSteps steps;
        steps.Then([debug](QWidget& dialog) {
            EXPECT_EQ(Listed(ClippedControls(dialog)), "") << "debug " << debug;
            // The device types lie inside their group's frame, below its caption.
            const auto* types = dialog.findChild<QGroupBox*>(QStringLiteral("DeviceTypes"));
            ASSERT_NE(types, nullptr);
            const auto buttons = types->findChildren<QRadioButton*>();
            EXPECT_FALSE(buttons.isEmpty());
            for (const QRadioButton* button : buttons) {
                EXPECT_GE(button->y(), types->contentsRect().top()) << FontName();
                EXPECT_LE(button->geometry().bottom(), types->contentsRect().bottom())
                    << FontName();
            }
            // First shown with nothing stored: centred on the screen at the width the long
            // names gave it (to a pixel: a scaled screen may be an odd number wide), but never
            // past the screen's left edge. The next showing takes the placement this one stores.
            const int screen = QGuiApplication::primaryScreen()->geometry().width();
            if (!debug) {
                EXPECT_NEAR(dialog.x(), std::max(0, screen / 2 - dialog.width() / 2), 1);
            }
            static_cast<QDialog&>(dialog).reject();
        });
        form.ChooseDevice();
    }
    DebugMode = false;
}

// The forms the program makes at start-up, as it wires them, and the first question.
TEST(WindowLayout, ProgramFormsShowTheirTextsWhole) {
    test::ProgramWorld world;
    const TProgramForms forms;
    TDialogForms& dialogs = forms.Dialogs();
    QWidget* const windows[] = {
        &forms.SplashScreen(),   &forms.BufferEditForm(), &forms.DevNoteForm(), &dialogs.Fill(),
        &dialogs.BufferSearch(), &dialogs.CopyBuffer(),   &dialogs.Config(),
    };
    for (QWidget* window : windows) {
        EXPECT_EQ(Listed(ClippedControls(*window)), "")
            << window->objectName().toStdString() << " " << FontName();
        window->hide();
    }
    TScanProg question(&forms.MainForm());
    question.SetInterface("LPT1");
    EXPECT_EQ(Listed(ClippedControls(question)), "") << FontName();
}

// The file-type choice a dropped file opens, as the load dialog sets it up.
TEST(WindowLayout, FileTypeChoiceShowsItsCaptionWhole) {
    test::ProgramWorld world;
    test::TempDir files;
    const std::string path = files.File("dropped.bin");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("data", file);
    std::fclose(file);
    TLoadFileForm form;
    test::ModalSteps steps;
    steps.Then([](QWidget& choice) {
        EXPECT_EQ(choice.windowTitle(), "Choose file type");
        EXPECT_EQ(Listed(ClippedControls(choice)), "") << FontName();
        static_cast<QDialog&>(choice).reject();
    });
    EXPECT_FALSE(form.LoadDroppedFile(path, 0, 3, 0, 3));
}

// Message boxes as the program shows them: the caption whole in the title bar, whatever the
// length of the text below it.
TEST(WindowLayout, MessageBoxesShowTheirCaptionsWhole) {
    const struct {
        const char* caption;
        const char* text;
    } boxes[] = {
        {"Program operation result", "OK"},
        {"Warning: No file loaded", "Program anyway?"},
        {"Status", "Program operation successful."},
    };
    InstallQtMessageBoxes();
    for (const auto& box : boxes) {
        QTimer::singleShot(0, [&box] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr) << box.caption;
            EXPECT_EQ(Listed(ClippedControls(*shown)), "") << box.caption << " " << FontName();
            shown->defaultButton()->click();
        });
        platform::ShowMessageBox(box.text, box.caption);
    }
    platform::SetMessageBoxHandler(nullptr);
}

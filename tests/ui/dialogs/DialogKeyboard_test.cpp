// Every dialog of the program worked with the keyboard alone, as the program makes it: Tab walks
// every enabled control on the screen once, top to bottom and left to right with the buttons last,
// and comes back to where it began; Shift+Tab walks the same way back; Esc closes as Cancel does
// and Enter presses the default button. The keys go to the control that has the focus, as the
// keyboard sends them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/buffer/TDevGeometry.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/settings/TZUVConfig.h"
#include "support/ModalSteps.h"
#include "ui/ProgramWorld.h"
#include "ui/app/TProgramForms.h"
#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/bufferedit/TCopyBufferForm.h"
#include "ui/bufferedit/TFillForm.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevRecTreeForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/dialogs/SettingBoxes.h"
#include "ui/dialogs/TAboutForm.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/dialogs/TFancyMsg.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/dialogs/TSaveFileForm.h"
#include "ui/dialogs/TSplitsForm.h"
#include "ui/dialogs/TStringInputForm.h"
#include "ui/dialogs/TStringListChoice.h"
#include "ui/mainwindow/TChooseImageForm.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TScanProg.h"
#include "ui/widgets/THexEdit.h"

using namespace zuv;
using namespace zuv::test;
using namespace zuv::ui;

namespace {

class DialogKeyboardTest;

// What a person at the dialog expects of Enter and Esc, beside a dialog's result: the window
// stays on the screen, or a window that is no dialog closes.
constexpr int StaysOpen = -1;
constexpr int Closed = -2;

struct DialogWalk {
    const char* dialog;
    // Opens the dialog and runs the step on it while it is on the screen.
    std::function<void(DialogKeyboardTest&, const ModalSteps::Step&)> open;
    // The controls Tab reaches, in order; a grid's editors by "editor@" and the row.
    std::vector<QString> stops;
    int enterResult; // the dialog's result after Enter, or StaysOpen
    int escResult;   // the dialog's result after Esc, or StaysOpen
};

// The control as the table names it: its object name, else a button's caption; an editor over a
// grid's cell by the row it edits.
QString Describe(const QWidget* control) {
    if (!control)
        return QStringLiteral("(nothing)");
    if (const QWidget* viewport = control->parentWidget()) {
        if (const auto* grid = qobject_cast<const QAbstractItemView*>(viewport->parentWidget());
            grid && grid->viewport() == viewport)
            return "editor@" + QString::number(grid->indexAt(control->geometry().center()).row());
    }
    if (!control->objectName().isEmpty())
        return control->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return QString::fromLatin1(control->metaObject()->className());
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

// Presses the key on whatever has the focus, else on the active window, as the keyboard does.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window is active";
    QTest::keyClick(target, key, modifiers);
}

// The controls that Tab reaches in each direction, one press at a time.
QStringList Walk(int presses, Qt::KeyboardModifiers modifiers,
                 std::vector<QPointer<QWidget>>* reached) {
    QStringList stops;
    for (int i = 0; i < presses; ++i) {
        Press(Qt::Key_Tab, modifiers);
        stops << Describe(Focused());
        if (reached)
            reached->push_back(Focused());
    }
    return stops;
}

// The expected order begun at the given stop.
QStringList From(const std::vector<QString>& stops, const QString& first) {
    const auto at = std::find(stops.begin(), stops.end(), first);
    if (at == stops.end())
        return {};
    QStringList order(at, stops.end());
    order.append(QStringList(stops.begin(), at));
    return order;
}

// The controls a person can reach on the screen: enabled, shown, taking focus from Tab. Of an
// exclusive set of radio buttons only the checked one is a stop; the arrows move between them.
std::vector<QWidget*> TabStops(QWidget& window) {
    std::vector<QWidget*> stops;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || !control->isEnabled() ||
            !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        if (const auto* radio = qobject_cast<QRadioButton*>(control);
            radio && radio->autoExclusive() && !radio->isChecked())
            continue;
        stops.push_back(control);
    }
    return stops;
}

std::string Text(const QStringList& stops) {
    return stops.join(", ").toStdString();
}

int ResultOf(const QWidget& window) {
    const auto* dialog = qobject_cast<const QDialog*>(&window);
    return dialog ? dialog->result() : Closed;
}

class DialogKeyboardTest : public ::testing::Test {
public:
    DialogKeyboardTest() {
        std::filesystem::copy_file(ZUV_HOME_DIR "Devs/Velnor1.dll", devices_.File("Velnor1.dll"));
        ZUVConfig->DeviceDir = devices_.Path();
        world_.Config().WriteString("MostRecentlyUsed", "FillString", "FF");
        world_.Config().WriteString("MostRecentlyUsed", "SearchString", "00");
        world_.Config().WriteBool("Prefs", "ShowNote", true);
        forms_.DevSelectForm().SetProgrammer(programmer_);
    }
    ~DialogKeyboardTest() override { ReplaceActiveDevDLL(); }

    // Shows a window that is not modal and runs the step on it.
    static void ShowAndRun(QWidget& window, const ModalSteps::Step& step) {
        window.show();
        // Asked again while the window shown before is still giving up the activation.
        ASSERT_TRUE(QTest::qWaitFor([&window] {
            QApplication::setActiveWindow(&window);
            return QApplication::activeWindow() == &window;
        }));
        step(window);
    }
    // Runs the command that shows a modal dialog, and the step on the dialog from inside its own
    // event loop.
    static void RunModal(const std::function<void()>& command, const ModalSteps::Step& step) {
        ModalSteps steps;
        steps.Then([&step](QWidget& shown) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
            step(shown);
            if (shown.isVisible())
                shown.close();
        });
        command();
    }
    static void ExecAndRun(QDialog& dialog, const ModalSteps::Step& step) {
        RunModal([&dialog] { dialog.exec(); }, step);
    }

    ProgramWorld world_;
    TempDir devices_;
    std::shared_ptr<TProgDLL> programmer_ =
        std::make_shared<TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv");
    TProgramForms forms_;
    TDevGeometry geometry_;
};

// The Tab stops of a Preferences page: the controls before its check boxes, the boxes in the
// order of their table, then OK and Cancel.
std::vector<QString> PreferencesStops(std::vector<QString> stops, const char* page) {
    for (const SettingBox& box : SettingBoxes()) {
        if (box.page == std::string_view(page))
            stops.push_back(QString::fromLatin1(box.name));
    }
    stops.insert(stops.end(), {"BitBtn2", "BitBtn1"});
    return stops;
}

void ShowPreferencesPage(TConfigForm& form, int page, const QString& fileType) {
    form.Pages()->setCurrentIndex(page);
    QComboBox* types = form.FileTypeBox();
    types->setCurrentIndex(types->findText(fileType));
    emit types->activated(types->currentIndex());
}

const DialogWalk Walks[] = {
    {"Load File - options",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TLoadFileForm form(&test.forms_.MainForm());
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     {"FileStart", "FileEnd", "BufferStart", "BufferEnd", "ClearBuffer", "OKBtn", "CancelBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Save File - options",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TSaveFileForm form(&test.forms_.MainForm());
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     {"FileStart", "FileEnd", "BufferStart", "BufferEnd", "OKBtn", "CancelBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Preferences, a file type with properties",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TConfigForm& form = test.forms_.Dialogs().Config();
         DialogKeyboardTest::ExecAndRun(form, [&](QWidget& shown) {
             ShowPreferencesPage(form, 0, QStringLiteral("Motorola S-Record"));
             step(shown);
         });
     },
     PreferencesStops({"qt_tabwidget_tabbar", "FileTypeBox", "editor@0", "editor@1"}, FilePage),
     QDialog::Accepted, QDialog::Rejected},
    {"Preferences, a file type without properties",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TConfigForm& form = test.forms_.Dialogs().Config();
         DialogKeyboardTest::ExecAndRun(form, [&](QWidget& shown) {
             ShowPreferencesPage(form, 0, QStringLiteral("Binary"));
             step(shown);
         });
     },
     PreferencesStops({"qt_tabwidget_tabbar", "FileTypeBox", "Properties"}, FilePage),
     QDialog::Accepted, QDialog::Rejected},
    {"Preferences, devices",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TConfigForm& form = test.forms_.Dialogs().Config();
         DialogKeyboardTest::ExecAndRun(form, [&](QWidget& shown) {
             ShowPreferencesPage(form, 1, QStringLiteral("Binary"));
             step(shown);
         });
     },
     PreferencesStops({"qt_tabwidget_tabbar"}, DevicesPage), QDialog::Accepted, QDialog::Rejected},
    {"Fill",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         DialogKeyboardTest::ExecAndRun(test.forms_.Dialogs().Fill(), step);
     },
     {"FromPointer", "ToPointer", "FillDataBox", "OKButton", "CancelButton"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Enter Search target",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         DialogKeyboardTest::ExecAndRun(test.forms_.Dialogs().BufferSearch(), step);
     },
     {"StartAddress", "EndAddress", "SearchBox", "OKBtn", "CancelBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Copy Block",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TCopyBufferForm& form = test.forms_.Dialogs().CopyBuffer();
         form.StartAddress()->SetValue(0x10);
         form.EndAddress()->SetValue(0x20);
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     {"StartAddress", "EndAddress", "DestAddress", "Overwrite", "OKBtn", "CancelBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Splits and Sets",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TSplitsForm& form = test.forms_.Dialogs().Splits();
         form.SetGeometry(&test.geometry_);
         DialogKeyboardTest::ExecAndRun(form, step);
         form.SetGeometry(nullptr);
     },
     {"SplitsBox", "SplitDevBox", "SetsBox", "SetDevBox", "BitBtn1", "BitBtn2"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Device Selection",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         DialogKeyboardTest::RunModal([&test] { test.forms_.DevSelectForm().ChooseDevice(); },
                                      step);
     },
     {"All", "Manufacturer", "ManuListBox", "Device", "DeviceListBox", "Packages", "Pincounts",
      "Widths", "RescanBtn", "OKBtn", "CancelBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Device Notes",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         DialogKeyboardTest::ShowAndRun(test.forms_.DevNoteForm(), step);
         test.forms_.DevNoteForm().hide();
     },
     {"DevNote", "ShowNote", "BitBtn1"},
     Closed,
     Closed},
    {"DevRecTreeForm",
     [](DialogKeyboardTest&, const ModalSteps::Step& step) {
         TDevRecTreeForm form;
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     // Esc collapses the tree here.
     {"DevRecTree", "BitBtn2", "BitBtn3", "BitBtn1"},
     StaysOpen,
     StaysOpen},
    {"About",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TAboutForm form(&test.forms_.MainForm());
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     {"BitBtn1"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Last known programmer not found",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TScanProg form(&test.forms_.MainForm());
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     // No button cancels the search: Esc leaves the question open.
     {"ScanAllBtn", "RescanBtn", "DemoBtn", "AbortBtn"},
     TScanProg::Ignore,
     StaysOpen},
    {"Please make a choice",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TChooseImageForm form(&test.forms_.MainForm());
         form.AddItem({}, QStringLiteral("First"));
         form.AddItem({}, QStringLiteral("Second"));
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     {"ProgList", "OKBtn", "CancelBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Choose file type",
     [](DialogKeyboardTest& test, const ModalSteps::Step& step) {
         TStringListChoice form(&test.forms_.BufferEditForm());
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     {"List", "BitBtnOK", "BitBtnCancel"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"String input",
     [](DialogKeyboardTest&, const ModalSteps::Step& step) {
         TStringInputForm form;
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     {"StringBox", "OKBtn", "CancelBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
    {"Confirm",
     [](DialogKeyboardTest&, const ModalSteps::Step& step) {
         TFancyMsg form;
         DialogKeyboardTest::ExecAndRun(form, step);
     },
     // Cancel stands left of OK.
     {"CancelBtn", "OKBtn"},
     QDialog::Accepted,
     QDialog::Rejected},
};

TEST_F(DialogKeyboardTest, TabWalksEveryControlOnceAndEnterAndEscDoWhatTheySay) {
    for (const DialogWalk& walk : Walks) {
        SCOPED_TRACE(walk.dialog);
        const int count = static_cast<int>(walk.stops.size());
        QStringList forward;
        QStringList back;
        QStringList missed;
        QString firstAgain;
        int escResult = StaysOpen;
        walk.open(*this, [&](QWidget& window) {
            // Editors that a grid opens go again when the next row's opens: the controls on the
            // screen are compared with those reached while these are still there.
            std::vector<QPointer<QWidget>> reached;
            forward = Walk(count, Qt::NoModifier, &reached);
            for (QWidget* stop : TabStops(window)) {
                const bool found =
                    std::any_of(reached.begin(), reached.end(), [stop](const QPointer<QWidget>& w) {
                        return w && (w == stop || stop->isAncestorOf(w));
                    });
                if (!found)
                    missed << Describe(stop);
            }
            firstAgain = Walk(1, Qt::NoModifier, nullptr).value(0);
            back = Walk(count, Qt::ShiftModifier, nullptr);
            Press(Qt::Key_Escape);
            escResult = window.isVisible() ? StaysOpen : ResultOf(window);
        });
        const QStringList expected = From(walk.stops, forward.value(0));
        EXPECT_EQ(Text(forward), Text(expected)) << "Tab";
        EXPECT_EQ(firstAgain.toStdString(), forward.value(0).toStdString())
            << "Tab does not come round to where it began";
        QStringList expectedBack = expected;
        std::reverse(expectedBack.begin(), expectedBack.end());
        EXPECT_EQ(Text(back), Text(expectedBack)) << "Shift+Tab";
        EXPECT_EQ(Text(missed), "") << "Tab never reaches these";
        EXPECT_EQ(escResult, walk.escResult) << "Esc";

        int enterResult = StaysOpen;
        walk.open(*this, [&](QWidget& window) {
            Press(Qt::Key_Return);
            enterResult = window.isVisible() ? StaysOpen : ResultOf(window);
        });
        EXPECT_EQ(enterResult, walk.enterResult) << "Enter";
        ReplaceActiveDevDLL();
    }
}

// The page of Preferences a person sees, by its name.
QString PageShown(const TConfigForm& form) {
    const QWidget* page = form.Pages()->currentWidget();
    return page && page->isVisible() ? page->objectName() : QStringLiteral("(none)");
}

struct DebugModeFor {
    explicit DebugModeFor(bool on) { DebugMode = on; }
    ~DebugModeFor() { DebugMode = false; }
    DebugModeFor(const DebugModeFor&) = delete;
    DebugModeFor& operator=(const DebugModeFor&) = delete;
};

TEST_F(DialogKeyboardTest, PreferencesKeysReachOnlyThePagesItShowsAndItOpensOnOneOfThem) {
    const struct {
        bool debug;
        std::vector<QString> pages;
    } modes[] = {{false, {"FileLoadSave", "Devices"}},
                 {true, {"FileLoadSave", "Devices", "Developer"}}};
    // The page control's keys come round at either end; the tabs' arrows stop there.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onTabs;
        int step;
    } keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, -1},
        {"Right on the tabs", Qt::Key_Right, Qt::NoModifier, true, 1},
        {"Left on the tabs", Qt::Key_Left, Qt::NoModifier, true, -1},
    };
    TConfigForm& form = forms_.Dialogs().Config();
    for (const auto& mode : modes) {
        const DebugModeFor debug(mode.debug);
        const int count = static_cast<int>(mode.pages.size());
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(key.name) + (mode.debug ? " in debug mode" : ""));
            const int devices = 1;
            QStringList expected;
            QStringList shown;
            int page = devices;
            for (int press = 0; press <= count; ++press) {
                page = key.onTabs ? std::clamp(page + key.step, 0, count - 1)
                                  : (page + key.step + count) % count;
                expected << mode.pages[static_cast<size_t>(page)];
            }
            // Closed on the last page reached, the next opening shows it again.
            expected << expected.back();
            ExecAndRun(form, [&](QWidget& window) {
                ShowPreferencesPage(form, devices, QStringLiteral("Binary"));
                if (key.onTabs)
                    window.findChild<QTabBar*>()->setFocus(Qt::TabFocusReason);
                else
                    form.CheckBox("SuppressVerify")->setFocus(Qt::TabFocusReason);
                for (int press = 0; press <= count; ++press) {
                    Press(key.key, key.modifiers);
                    shown << PageShown(form);
                }
            });
            ExecAndRun(form, [&](QWidget&) { shown << PageShown(form); });
            EXPECT_EQ(Text(shown), Text(expected));
        }
    }
}

// Typing shifts digits into an address field, so it must never look as if typing replaced its
// text: however it takes the focus, nothing in it is selected.
TEST_F(DialogKeyboardTest, AnAddressFieldTakesTheFocusWithNothingSelectedAndShiftsDigitsIn) {
    TFillForm& form = forms_.Dialogs().Fill();
    auto* to = form.findChild<THexEdit*>("ToPointer");
    const struct {
        const char* how;
        const char* from;
        Qt::KeyboardModifiers modifiers;
        bool reopened;
    } ways[] = {
        {"Tab from From", "FromPointer", Qt::NoModifier, false},
        {"Shift+Tab from the fill data", "FillDataBox", Qt::ShiftModifier, false},
        // Left by Tab into it, the field has the focus again when the dialog opens anew.
        {"the dialog's opening", "FromPointer", Qt::NoModifier, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QString selected = QStringLiteral("(not reached)");
        QString typed;
        const auto tabIn = [&] {
            form.findChild<QWidget*>(way.from)->setFocus(Qt::MouseFocusReason);
            Press(Qt::Key_Tab, way.modifiers);
        };
        const auto typeIn = [&] {
            ASSERT_EQ(Describe(Focused()).toStdString(), "ToPointer");
            selected = to->selectedText();
            for (const Qt::Key key : {Qt::Key_1, Qt::Key_F, Qt::Key_F})
                Press(key);
            typed = to->text();
        };
        to->SetValue(0x3FFF);
        if (way.reopened) {
            ExecAndRun(form, [&](QWidget&) { tabIn(); });
            ExecAndRun(form, [&](QWidget&) { typeIn(); });
        } else {
            ExecAndRun(form, [&](QWidget&) {
                tabIn();
                typeIn();
            });
        }
        EXPECT_EQ(selected.toStdString(), "");
        EXPECT_EQ(typed.toStdString(), "03FFF1FF");
    }
}

} // namespace

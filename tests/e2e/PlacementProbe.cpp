// Shows forms of the program under the window manager of the display again and again, as a
// person opens and closes them, and writes where each showing put the window. Arguments: the
// session file, the report file and the number of showings of each form. One report line per
// showing: the form's name, its own area (x, y, width, height) and its frame (x, y, width,
// height). The first line is the window the forms are opened from, then the forms, then the
// search form made anew after one was closed maximised, the last the screen. Exit
// code 2: no window manager put a frame around the first window; 3: it could not be activated;
// 4: the search form could not be maximised.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "e2e/WindowFrames.h"
#include "framework/globals/Globals.h"
#include "ui/InertEditorPeers.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/dialogs/TSaveFileForm.h"

namespace {

constexpr int WaitMs = 5000;
constexpr int FormFrameMs = 1000;

// Waits until the window manager has framed the window and stopped moving it; false when no
// frame came.
bool Settled(QWidget& window, int waitForFrameMs = WaitMs) {
    if (!QTest::qWaitForWindowExposed(&window, WaitMs))
        return false;
    const bool framed = QTest::qWaitFor(
        [&] { return zuv::test::FrameOnScreen(window) != window.geometry(); }, waitForFrameMs);
    QRect last = zuv::test::FrameOnScreen(window);
    for (int still = 0, round = 0; still < 4 && round < 100; ++round) {
        QTest::qWait(25);
        const QRect now = zuv::test::FrameOnScreen(window);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return framed;
}

// The window's own area as Qt has it; its frame as the X server has it.
void Report(std::ofstream& report, const QString& name, const QWidget& window) {
    const QRect area = window.geometry();
    const QRect frame = zuv::test::FrameOnScreen(window);
    report << name.toStdString() << ' ' << area.x() << ' ' << area.y() << ' ' << area.width() << ' '
           << area.height() << ' ' << frame.x() << ' ' << frame.y() << ' ' << frame.width() << ' '
           << frame.height() << '\n';
}

// One showing of the form, as a person opens and closes it, and where it went.
void ShowOnce(std::ofstream& report, QWidget& form) {
    form.show();
    Settled(form, FormFrameMs);
    Report(report, form.objectName(), form);
    form.hide();
    QTest::qWait(100);
}

// The program's global objects over the session file, as start-up makes them, for the
// lifetime of the object.
class ProgramGlobals {
public:
    ProgramGlobals(char* program, char* session) {
        char* arguments[] = {program, session};
        zuv::CreateGlobals(2, arguments);
    }
    ~ProgramGlobals() { zuv::DestroyGlobals(); }
    ProgramGlobals(const ProgramGlobals&) = delete;
    ProgramGlobals& operator=(const ProgramGlobals&) = delete;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 4)
        return 1;
    const ProgramGlobals globals(argv[0], argv[1]);
    std::ofstream report(argv[2]);
    const int showings = std::stoi(argv[3]);

    // The window the user works in, away from the screen's middle.
    QWidget opener;
    opener.setWindowTitle(QStringLiteral("Opener"));
    opener.setGeometry(100, 80, 640, 420);
    opener.show();
    if (!Settled(opener))
        return 2;
    opener.activateWindow();
    if (!QTest::qWaitForWindowActive(&opener, WaitMs))
        return 3;
    Report(report, QStringLiteral("Opener"), opener);

    // The load and save dialogs are made for each use, the others once for the whole run.
    const std::function<std::unique_ptr<QWidget>()> madeForEachUse[] = {
        [&opener] { return std::make_unique<zuv::ui::TLoadFileForm>(&opener); },
        [&opener] { return std::make_unique<zuv::ui::TSaveFileForm>(&opener); },
    };
    for (const auto& make : madeForEachUse) {
        for (int i = 0; i < showings; ++i)
            ShowOnce(report, *make());
    }
    zuv::ui::TBufferSearchForm search;
    zuv::ui::TBufferEditForm editor(zuv::test::InertEditorPeers());
    zuv::ui::TConfigForm preferences;
    for (QWidget* form : {static_cast<QWidget*>(&search), static_cast<QWidget*>(&editor),
                          static_cast<QWidget*>(&preferences)}) {
        for (int i = 0; i < showings; ++i) {
            // Opened while the user works in the opener, as the buffer editor's buttons are.
            opener.activateWindow();
            if (!QTest::qWaitForWindowActive(&opener, WaitMs))
                return 3;
            ShowOnce(report, *form);
        }
    }
    // Closed while maximised, the search form comes back at its normal place and size (another
    // one, as in the next run).
    search.show();
    Settled(search, FormFrameMs);
    search.showMaximized();
    if (!QTest::qWaitFor([&] { return search.isMaximized(); }, WaitMs))
        return 4;
    Settled(search, FormFrameMs);
    search.hide();
    zuv::ui::TBufferSearchForm again;
    again.show();
    Settled(again, FormFrameMs);
    Report(report, QStringLiteral("BufferSearchFormAfterMaximised"), again);
    again.hide();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    report << "Screen 0 0 " << screen.width() << ' ' << screen.height() << " 0 0 " << screen.width()
           << ' ' << screen.height() << '\n';
    return 0;
}

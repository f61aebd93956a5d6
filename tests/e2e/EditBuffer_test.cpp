// Edit Buffer judges the screen the person saw when pressing it, in a real X display that
// openbox manages: an editor that another window lies over, or that is minimised, comes up on
// top with the keyboard; one that lies whole on top goes away. The same screen gives the same
// result with the key (Alt+E) and with a real click on the button, however the windows came to
// lie as they do: the main window raised by a click on its title bar, by Alt+Tab, by a click in
// its log pane, the editor restored under it at start-up, another program's window over the
// editor. At scale 1 and at scale 2.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/ScriptedProgram.h"
#include "support/TempDir.h"

namespace zuv::test {

namespace {

// Demo mode and the device stored in the session: the main window as it stands after a start.
const std::string StartSteps = R"(
window "Last known programmer not found"
mouseclick "Demo Mode"
caption "68HC705C9A"
)";

// How each press is judged, for the key and for the click alike: the editor on top with the
// keyboard afterwards, or the editor off the screen.
const std::string CameUp = "ontop BufferEditForm\nkeyboard BufferEditForm\n";
const std::string Went = "unmapped BufferEditForm\n";
const std::string AltE = "press Alt+E\n";
const std::string ClickEditBuffer = "window MainForm\nmouseclick EditBufferBitBtn\n";

// The main window gets the keyboard from a click in its log pane.
const std::string ToMainWindow = "window MainForm\nmouseclick LogBox\nkeyboard MainForm\n";

// The editor comes to lie under the main window, the main window with the keyboard.
const std::string ByTitleBar = "titlebar MainForm\nunder BufferEditForm\nkeyboard MainForm\n";
const std::string ByAltTab = "press Alt+Tab\nunder BufferEditForm\nkeyboard MainForm\n";
const std::string ByLogPane = ToMainWindow + "under BufferEditForm\n";

// The main window at the top left of the screen with the device stored, the editor stored shown
// at a place of its own.
std::string Session(int mainHeight, int editorTop, int editorLeft) {
    return "Device.AutoSelect=\"Velnor1.dll\",\"Motorola\",\"68HC705C9A\",\"Dip\",\"40\",\"8\","
           "\"68HC705C9A_DIP\"\r\nMainForm.Top=0\r\nMainForm.Left=0\r\nMainForm.Width=640\r\n"
           "MainForm.Height=" +
           std::to_string(mainHeight) +
           "\r\nBufferEditForm.Visible=TRUE\r\nBufferEditForm.Top=" + std::to_string(editorTop) +
           "\r\nBufferEditForm.Left=" + std::to_string(editorLeft) + "\r\n";
}

// The editor over the lower right part of the main window, away from its title bar, its Edit
// Buffer button and the middle of its log pane. The first start, with the editor restored under
// the main window, tries the key and every other way to the same screens; the next start tries
// the click on the editor restored under it again.
const std::string OverlappingSession = Session(480, 250, 400);

std::vector<std::string> OverlappingRuns() {
    std::string steps = StartSteps + "under BufferEditForm\nkeyboard MainForm\n" + AltE + CameUp;
    for (const std::string& raise : {ByTitleBar, ByAltTab, ByLogPane})
        steps += raise + AltE + CameUp + raise + ClickEditBuffer + CameUp;
    // On top, though the window manager raises the main window at the press of the button.
    steps += ClickEditBuffer + Went + ClickEditBuffer + CameUp;
    // Minimised by the window manager, brought back restored.
    const std::string minimised = "minimise BufferEditForm\n" + Went;
    steps += minimised + ToMainWindow + AltE + CameUp + minimised + ClickEditBuffer + CameUp;
    return {steps + "menu File Exit\n",
            StartSteps + "under BufferEditForm\n" + ClickEditBuffer + CameUp + "menu File Exit\n"};
}

// The editor below the main window, overlapping it nowhere. Wholly visible, it goes with the key
// and with the click; with another program's window over it, it comes up; with that window
// minimised, it goes again.
const std::string BesideSession = Session(400, 520, 0);
const std::string Covered = "cover BufferEditForm\nunder BufferEditForm\n";

std::vector<std::string> BesideRuns() {
    const std::string steps = StartSteps + "ontop BufferEditForm\n" + ToMainWindow + AltE + Went +
                              AltE + CameUp + ClickEditBuffer + Went + ClickEditBuffer + CameUp +
                              Covered + ToMainWindow + AltE + CameUp + Covered + ClickEditBuffer +
                              CameUp + Covered + "uncover\nontop BufferEditForm\n" + ToMainWindow +
                              AltE + Went;
    return {steps + "menu File Exit\n"};
}

struct Scale {
    const char* name;
    const char* screen;
    std::map<std::string, std::string> environment;
};

const Scale Scales[] = {{"scale1", "1280x1024x24", {}},
                        {"scale2", "2560x2048x24", {{"QT_SCALE_FACTOR", "2"}}}};

// The runs of the program, one after another from the same home, at each scale.
void ExpectRunsPass(const std::string& session, const std::vector<std::string>& runs) {
    if (const std::string missing = ScriptedProgram::Missing(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const Scale& scale : Scales) {
        SCOPED_TRACE(scale.name);
        TempDir folder;
        ScriptedProgram program(folder, scale.screen);
        folder.Write("home/Sessions/Default.zvs", session);
        for (size_t run = 0; run < runs.size(); ++run) {
            const std::string name =
                std::string("editbuffer-") + scale.name + "-" + std::to_string(run + 1);
            ASSERT_EQ(program.Run(name, runs[run], scale.environment), "") << name;
        }
    }
}

TEST(EditBuffer, AnEditorOtherWindowsLieOverOrMinimisedComesUpAndOneOnTopGoes) {
    ExpectRunsPass(OverlappingSession, OverlappingRuns());
}

TEST(EditBuffer, AnEditorWhollyVisibleGoesAndOneAnotherProgramCoversComesUp) {
    ExpectRunsPass(BesideSession, BesideRuns());
}

} // namespace

} // namespace zuv::test

// The whole program as a person uses it: the scripted test build of Zuv runs in a virtual X
// display that openbox manages, from a fresh copy of the build's home directory, and is driven
// through its windows (ScriptedProgram.h).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/ChildProcess.h"
#include "e2e/ScriptedProgram.h"
#include "support/TempDir.h"

namespace zuv::test {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// S-record output with a termination record, which srec_cat writes only when asked: a file the
// program loads without a warning.
const std::string SRecordOutput = " -motorola -execution-start-address 0";

// The 68HC705C9A's three regions, as srec_cat takes address ranges (end exclusive).
const std::string DeviceRegions = "0x20 0x50 0x100 0x3F00 0x3FF0 0x4000";

// Demo mode after the stored programmer is not found, clicked with the pointer where the
// question shows on the screen: the splash screen must not lie over it.
const char* const DemoModeSteps = R"(
window "Last known programmer not found"
mouseclick "Demo Mode"
)";

// The 68HC705C9A chosen in the device selection dialog.
const char* const ChooseDeviceSteps = R"(
window "Device Selection"
pick ManuListBox "Motorola"
pick DeviceListBox "68HC705C9A"
pick Packages "Dip"
pick Pincounts "40"
click OK
caption "68HC705C9A"
)";

// In the scripts, {load input} stands for the open dialog taking that file and the steps up to
// the success box, {save saved} likewise for the save dialog, {load options} for the load
// options form and the success box alone (see Expand), "by keys" with Enter on the success box;
// {input} and the like for the files.

// The first start: choose the device, load, program, verify, read, save as Intel HEX, exit.
const char* const FirstRunSteps = R"(
shot "device-chosen"

menu File Load
{load input}
caption "68HC705C9A"
shot "loaded"

click Program
window "Confirm"
click Yes
window "Status"
expect "" "Program operation successful."
click OK
caption "68HC705C9A"
click Verify
window "Status"
click OK
caption "68HC705C9A"
click Read
window "Status"
click OK
caption "68HC705C9A"
shot "read"

menu File Save
{save saved}
caption "68HC705C9A"
menu File Exit
)";

// Every button and menu item of the main window and the buffer editor, each followed by what it
// shows: a window by its caption, a log line, a changed field. The saved files are checked by
// the test. The walk fails when a button or item was never used.
const char* const WalkSteps = R"(
walked MainForm
walked BufferEditForm

# The device.
click DevSelectBtn
window "Device Selection"
click OK
caption "68HC705C9A"
menu Device Select
window "Device Selection"
click Cancel
caption "68HC705C9A"
greyed Erase
greyed SplitsButton
menu Device Erase
window "Erase"
expect "" "The device library Velnor1.dll offers no Erase operation."
click OK
caption "68HC705C9A"
log "offers no Erase operation."
click "Blank Check"
window "Status"
expect "" "Blank Check operation successful."
click OK
caption "68HC705C9A"
menu Device "Blank Check"
window "Status"
expect "" "Blank Check operation successful."
click OK
caption "68HC705C9A"
click DeviceChkBtn
window "Status"
expect "" "Checksum operation successful."
click OK
caption "68HC705C9A"
expect DevChecksum "003E01C0"
click Program
window "Confirm"
click Yes
window "Warning: No file loaded"
click Yes
window "Status"
expect "" "Program operation successful."
click OK
caption "68HC705C9A"
menu Device Program
window "Confirm"
click Yes
window "Warning: No file loaded"
click Yes
window "Programmer Warning"
expect "" "Device is NOT Blank - Do You Wish to Continue?"
click Yes
window "Status"
expect "" "Program operation successful."
click OK
caption "68HC705C9A"
click Verify
window "Status"
expect "" "Verify operation successful."
click OK
caption "68HC705C9A"
menu Device Verify
window "Status"
expect "" "Verify operation successful."
click OK
caption "68HC705C9A"
click Read
window "Status"
expect "" "Read operation successful."
click OK
caption "68HC705C9A"
menu Device Read
window "Status"
expect "" "Read operation successful."
click OK
caption "68HC705C9A"
click "Auto Security"
window "Auto Secure "
click Cancel
caption "68HC705C9A"
menu Device "Auto Security"
window "Auto Secure "
click Cancel
caption "68HC705C9A"

# Help and preferences.
menu Help Contents
window "Help"
click OK
caption "68HC705C9A"
menu Help About
window "About ZUV"
click BitBtn1
caption "68HC705C9A"
greyeditem Help "Device Notes"
menu Preferences ""
window "Preferences"
click Cancel
caption "68HC705C9A"

# The log pane's popup menu.
menu LogLvlPopup Debug
log "Logging Level = Debug"
menu LogLvlPopup Verbose
log "Logging Level = Verbose"
menu LogLvlPopup General
log "Logging Level = General"
menu LogLvlPopup Warning
log "Logging Level = Warning"
menu LogLvlPopup Severe
log "Logging Level = Severe"
menu LogLvlPopup "Send to File"
window "SaveLogDialog"
type fileNameEdit "{log}"
click "Save"
caption "68HC705C9A"
menu LogLvlPopup "Close Log file - walk.log"
greyeditem LogLvlPopup "Close Log file"
menu LogLvlPopup "Copy log to clipboard"
clipboard "Logging Level = Severe"
menu LogLvlPopup "Clear Log"
expect LogBox ""

# Files through the File menu, the recent file among them.
menu File Load
{load input}
caption "68HC705C9A"
menu File Save
{save saved}
caption "68HC705C9A"
menu File "{input} - Motorola S-Record"
{load options}
caption "68HC705C9A"

# The buffer editor, shown and hidden from the menu and the button: a real click, as the editor
# goes only when it lay on top at the press, before the window manager raised the main window.
menu Edit ""
window BufferEditForm
caption "68HC705C9A"
mouseclick EditBufferBitBtn
gone BufferEditForm
click EditBufferBitBtn
window BufferEditForm
caption "68HC705C9A"
click Read
window "Status"
click OK
caption "68HC705C9A"
click EditBufferBitBtn
window BufferEditForm
active BufferEditForm
click "Fill 00"
caption "68HC705C9A"
expect BuffChecksum "00000000"
window BufferEditForm
key HexGrid1 "Down"
key HexGrid1 "Down"
key HexGrid1 "5"
key HexGrid1 "A"
grid HexGrid1 "00000021"
caption "68HC705C9A"
expect BuffChecksum "00000000"
click BufferChkBtn
expect BuffChecksum "0000005A"
window BufferEditForm
click Copy
window "Copy Block"
type StartAddress "00000020"
type EndAddress "00000021"
type DestAddress "00000100"
click OK
caption "68HC705C9A"
expect BuffChecksum "000000B4"
window BufferEditForm
click Search
window "Enter Search target"
type SearchBox "5A"
click OK
window BufferEditForm
grid HexGrid1 "00000020"
click Again
grid HexGrid1 "00000100"
wheel HexGrid1 -1
grid HexGrid1 "00000130"
wheel ScrollBar1 1
grid HexGrid1 "00000100"
click Again
window "Not found"
click OK
window BufferEditForm
click "Fill"
window "Fill"
type FillDataBox "12 34"
click OK
caption "68HC705C9A"
expect BuffChecksum "000882C0"
window BufferEditForm
click "Fill FF"
caption "68HC705C9A"
expect BuffChecksum "003E01C0"
window BufferEditForm
click "Load File"
{load input2}
window "Buffer Editor - {input2}"
click "Save File"
{save binary}
window "Buffer Editor - {input2}"
shot "editor"
click Close
gone BufferEditForm
caption "68HC705C9A"
shot "main"
menu File "{input2} - Motorola S-Record"
{load options}
caption "68HC705C9A"
menu File Exit
)";

// With the buffer editor open beside the main window, each box and dialog gives the keyboard back
// to the window that asked once it closes, and a person goes on with the keys there: Enter on a
// box, the main window's shortcuts after it.
const char* const KeyboardSteps = R"(
menu Edit ""
window BufferEditForm
keyboard BufferEditForm
caption "68HC705C9A"
click DeviceChkBtn
window "Status"
keyboard "Status"
press Return
keyboard MainForm
press Ctrl+L
{load input by keys}
keyboard MainForm
press Ctrl+S
{save saved by keys}
keyboard MainForm
press Ctrl+P
window "Confirm"
keyboard "Confirm"
click No
keyboard MainForm
window BufferEditForm
click "Load File"
{load input by keys}
keyboard BufferEditForm
caption "68HC705C9A"
menu File Exit
)";

// Program with nothing loaded asks twice in a row, "Confirm" and then "Warning: No file loaded",
// and a successful Program shows a third box; once the part holds data, Program asks a third
// question, "Device is NOT Blank", before it. Each key answers the box that shows when it is
// pressed: Return and Space the default button (Yes, OK), Escape No, which ends the command.
const char* const BoxesInARowSteps = R"(
keyboard MainForm
press Ctrl+P
window "Confirm"
keyboard "Confirm"
press Esc
gone "Confirm"
keyboard MainForm
press Ctrl+P
window "Confirm"
keyboard "Confirm"
press Return
window "Warning: No file loaded"
keyboard "Warning: No file loaded"
press Esc
gone "Warning: No file loaded"
keyboard MainForm
unseen "Status"
press Ctrl+P
window "Confirm"
keyboard "Confirm"
press Return
window "Warning: No file loaded"
keyboard "Warning: No file loaded"
press Return
window "Status"
keyboard "Status"
expect "" "Program operation successful."
press Space
keyboard MainForm
press Ctrl+P
window "Confirm"
keyboard "Confirm"
press Space
window "Warning: No file loaded"
keyboard "Warning: No file loaded"
press Space
window "Programmer Warning"
keyboard "Programmer Warning"
press Return
window "Status"
keyboard "Status"
press Return
keyboard MainForm
)";

// The second start: the stored device comes back without the selection dialog.
const char* const SecondRunSteps = R"(
caption "68HC705C9A"
unseen "Device Selection"
shot "device-restored"
menu File Exit
)";

// The main window's controls as Tab takes them with the 68HC705C9A chosen, the log pane last.
const char* const MainWindowTabOrder[] = {"DevSelectBtn",  "EditBufferBitBtn", "BlankChkButton",
                                          "ProgButton",    "VerifyButton",     "ReadButton",
                                          "Auto Security", "BufferChkBtn",     "BuffChecksum",
                                          "DeviceChkBtn",  "DevChecksum",      "LogBox"};

// Tab and Shift+Tab walk the main window round from the log pane, and the pane shows on the screen
// that it has the keyboard exactly while it has it. So does the Preferences' property list, taken
// with the pointer and with the keys, with a file type whose list holds no property.
std::string FocusSteps() {
    std::string steps = "keyboard MainForm\nmouseclick LogBox\nfocus LogBox\n";
    for (const char* control : MainWindowTabOrder) {
        steps += std::string("press Tab\nfocus \"") + control + "\"\n";
        if (control == MainWindowTabOrder[0])
            steps += "picture LogBox\n";
    }
    steps += "looks LogBox marked\n";
    for (auto control = std::rbegin(MainWindowTabOrder) + 1;
         control != std::rend(MainWindowTabOrder); ++control) {
        steps += std::string("press Shift+Tab\nfocus \"") + *control + "\"\n";
        if (control == std::rbegin(MainWindowTabOrder) + 1)
            steps += "looks LogBox same\n";
    }
    return steps + R"(press Shift+Tab
focus LogBox
looks LogBox marked
menu Preferences ""
window "Preferences"
keyboard "Preferences"
pick FileTypeBox "Binary"
picture Properties
mouseclick Properties
focus Properties
looks Properties marked
press Shift+Tab
focus FileTypeBox
looks Properties same
press Tab
focus Properties
looks Properties marked
click Cancel
caption "68HC705C9A"
menu File Exit
)";
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A way of selecting in an address field, as a person or the program selects, with the field's
// text before, what then shows selected, what the person enters and the text after. In the steps
// {field} stands for the field.
struct SelectionWay {
    const char* name;
    const char* before;
    const char* select;
    const char* selected;
    const char* enter;
    const char* after;
};

// Ctrl+C and the clipboard that then holds the selection show that the keys and clicks before
// have been taken, whatever they did.
const char* const CopiedSelection = "press Ctrl+C\nclipboard \"00001251\"\n";

// Every way of selecting, each followed by typing or a paste: what shows selected is replaced. The
// text after is the end of the range a Fill writes, from the start of its page (see FillSteps).
const SelectionWay SelectionWays[] = {
    {"Ctrl+A", "00001251", "press Ctrl+A", "00001251", "press 1\npress 2\npress 0", "00000120"},
    {"Shift+Home", "00001251", "press Shift+Home", "00001251", "press 2\npress 2\npress 0",
     "00000220"},
    {"Home, Shift+End", "00001251", "press Home\npress Shift+End", "00001251",
     "press 3\npress 2\npress 0", "00000320"},
    {"Shift+Left", "00000411", "press Shift+Left", "1", "press F", "0000041F"},
    {"Home, Shift+Right", "F0000520", "press Home\npress Shift+Right", "F", "press 0", "00000520"},
    {"double click", "00001251", "pointer {field} double", "00001251", "press 6\npress 2\npress 0",
     "00000620"},
    {"triple click", "00001251", "pointer {field} triple", "00001251", "press 7\npress 2\npress 0",
     "00000720"},
    {"drag", "00001251", "drag {field} 4 6", "12", "press 8", "00000851"},
    {"context menu Select All", "00001251", "pointer {field} right\npopup \"Select All\"",
     "00001251", "press 9\npress 2\npress 0", "00000920"},
    {"selectAll()", "00001251", "select {field} all", "00001251", "press A\npress 2\npress 0",
     "00000A20"},
    {"setSelection()", "00001251", "select {field} 4:2", "12", "press B", "00000B51"},
    {"Ctrl+V, a word then a number", "00001251", "press Ctrl+A", "00001251",
     "offer hello\npress Ctrl+V\n{copied}offer C1F\npress Ctrl+V", "00000C1F"},
    {"middle click, a word then a number", "00001251", "pointer {field} double", "00001251",
     "offer hello\npointer {field} middle\n{copied}offer D1F\npointer {field} middle", "00000D1F"},
    {"context menu Paste", "00001251", "press Ctrl+A", "00001251",
     "offer E1F\npointer {field} right\npopup Paste", "00000E1F"},
    {"Ctrl+V, nothing selected", "0000000F", "", "", "offer 1F\npress Ctrl+V", "00000F1F"},
    {"Shift+Home, Backspace", "00001251", "press Shift+Home", "00001251",
     "press Backspace\npress 1\npress 1\npress 2\npress 0", "00001120"},
    {"drag, Delete", "00011F21", "drag {field} 4 6", "1F", "press Del\npress 1", "00001211"},
};

// Fills from the start of the way's page to the address typed into the To field, with a byte
// of its own; the test reads what each Fill wrote from the saved buffer.
uint32_t FillStart(const SelectionWay& way) {
    return std::stoul(way.after, nullptr, 16) & ~0xFFu;
}

uint8_t FillByte(size_t index) {
    return static_cast<uint8_t>(index + 1);
}

std::string Hex(uint32_t value, int digits) {
    std::ostringstream text;
    text << std::uppercase << std::hex << std::setw(digits) << std::setfill('0') << value;
    return text.str();
}

// The field's text set, then the way's selection and what is entered, checked as they show.
std::string SelectionSteps(const SelectionWay& way, const std::string& field) {
    std::string steps = std::string("type ") + field + " \"" + way.before + "\"\n";
    if (*way.select)
        steps += std::string(way.select) + "\n";
    steps += "selected " + field + " \"" + way.selected + "\"\n" + way.enter + "\n" + "expect " +
             field + " \"" + way.after + "\"\n";
    return ReplaceAll(ReplaceAll(steps, "{copied}", CopiedSelection), "{field}", field);
}

// One Fill from the buffer editor for each way of selecting in its To field.
std::string FillSteps() {
    std::string steps;
    for (size_t i = 0; i < std::size(SelectionWays); ++i) {
        const SelectionWay& way = SelectionWays[i];
        steps += std::string("# ") + way.name +
                 "\nwindow BufferEditForm\nclick Fill\nwindow \"Fill\"\nkeyboard \"Fill\"\n" +
                 "type FromPointer \"" + Hex(FillStart(way), 8) + "\"\n" + "type FillDataBox \"" +
                 Hex(FillByte(i), 2) + "\"\n" + SelectionSteps(way, "ToPointer") +
                 "click OK\ncaption \"68HC705C9A\"\n";
    }
    return steps;
}

// The other address fields of a dialog, selected whole with the keyboard and with the pointer in
// turn and typed over; the dialog is cancelled.
std::string NeighbourSteps(const std::string& window, const std::vector<std::string>& fields) {
    const SelectionWay ways[] = {
        {"Ctrl+A", "00001251", "press Ctrl+A", "00001251", "press 2\npress 0", "00000020"},
        {"double click", "00001251", "pointer {field} double", "00001251", "press 2\npress 0",
         "00000020"},
    };
    std::string steps = "keyboard \"" + window + "\"\n";
    for (size_t i = 0; i < fields.size(); ++i)
        steps += SelectionSteps(ways[i % std::size(ways)], fields[i]);
    return steps + "click Cancel\n";
}

// How the success box is closed: its button clicked, or Enter pressed on the real keyboard once
// the box has it.
const std::string ClickOk = "click OK\n";
const std::string EnterKey = "keyboard \"Success\"\npress Return\n";

// What follows a load or save command once its file dialog is up: the file chosen as the type,
// the options form confirmed, the success box closed.
std::string OptionsSteps(const std::string& form, const std::string& close = ClickOk) {
    return "window \"" + form + "\"\nclick OK\nwindow \"Success\"\n" + close;
}

std::string FileSteps(bool load, const std::string& type, const std::string& file,
                      const std::string& close = ClickOk) {
    return std::string("window ") + (load ? "OpenDialog1" : "SaveDialog1") +
           "\npick fileTypeCombo \"" + type + "\"\ntype fileNameEdit \"" + file + "\"\nclick " +
           (load ? "Open" : "Save") + "\n" +
           OptionsSteps(load ? "Load File - options" : "Save File - options", close);
}

// The script with its placeholders for those steps replaced, then the files' names.
std::string Expand(std::string steps,
                   const std::vector<std::pair<std::string, std::string>>& files) {
    const std::pair<const char*, std::string> dialogs[] = {
        {"{load options}\n", OptionsSteps("Load File - options")},
        {"{load input}\n", FileSteps(true, "Motorola S-Record", "{input}")},
        {"{load input2}\n", FileSteps(true, "Motorola S-Record", "{input2}")},
        {"{save saved}\n", FileSteps(false, "Intel HEX", "{saved}")},
        {"{save binary}\n", FileSteps(false, "Binary", "{binary}")},
        {"{load input by keys}\n", FileSteps(true, "Motorola S-Record", "{input}", EnterKey)},
        {"{save saved by keys}\n", FileSteps(false, "Intel HEX", "{saved}", EnterKey)}};
    for (const auto& [placeholder, dialog] : dialogs)
        steps = ReplaceAll(steps, placeholder, dialog);
    for (const auto& [placeholder, file] : files)
        steps = ReplaceAll(steps, placeholder, file);
    return steps;
}

// A command line split at blanks; the paths in it are temporary folders without blanks.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

std::optional<int> RunTool(const std::vector<std::string>& argv) {
    ChildProcess tool(argv, {});
    return tool.Wait(120s);
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = ScriptedProgram::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        program_ = std::make_unique<ScriptedProgram>(dir_);
    }

    // Runs the scripted program once; fails the test when the script did not pass.
    void Run(const std::string& name, const std::string& steps) {
        const std::string failure = program_->Run(name, steps);
        ASSERT_EQ(failure, "");
    }

    void WriteSession(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        dir_.Write("home/Sessions/Default.zvs", text);
    }

    // The value of a session line, or none when there is no such line.
    std::optional<std::string> SessionValue(const std::string& name) const {
        std::istringstream lines(TempDir::Read(home_ + "Sessions/Default.zvs"));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.starts_with(name + "="))
                return line.substr(name.size() + 1);
        }
        return std::nullopt;
    }

    TempDir dir_;
    const std::string home_ = dir_.Path() + "home/";
    std::unique_ptr<ScriptedProgram> program_;
};

TEST_F(EndToEnd, ProgramsVerifiesReadsAndSavesThroughTheWindowsThenRestoresTheDevice) {
    const std::string missingDriver = home_ + "Prog/Missing.dll";
    WriteSession({"LastProgrammer.DLLName=" + missingDriver, "LastProgrammer.Interface=LPT1"});
    const std::string input = dir_.File("input.s19");
    const std::string saved = dir_.File("saved.hex");
    ASSERT_EQ(RunTool(Words("srec_cat -generate 0x20 0x50 -repeat-string Zuv.region.1 "
                            "-generate 0x100 0x3F00 -repeat-string Zuv.region.2 "
                            "-generate 0x3FF0 0x4000 -repeat-data 0x12 0x00 0x56 0x78 "
                            "-o " +
                            input + SRecordOutput)),
              0);

    ASSERT_NO_FATAL_FAILURE(
        Run("first", std::string(DemoModeSteps) + ChooseDeviceSteps +
                         Expand(FirstRunSteps, {{"{input}", input}, {"{saved}", saved}})));

    EXPECT_EQ(RunTool(Words("srec_cmp " + input + " -motorola " + saved + " -intel -crop " +
                            DeviceRegions)),
              0)
        << "the saved file differs from the loaded one";
    EXPECT_EQ(SessionValue("LastProgrammer.DLLName"), missingDriver);
    EXPECT_EQ(SessionValue("LastProgrammer.Interface"), "LPT1");
    EXPECT_EQ(SessionValue("Device.AutoSelect"),
              R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40","8","68HC705C9A_DIP")");
    EXPECT_EQ(SessionValue("RecentlyLoadedFiles.1.Name"), input);

    ASSERT_NO_FATAL_FAILURE(Run("second", std::string(DemoModeSteps) + SecondRunSteps));
}

TEST_F(EndToEnd, EveryButtonAndMenuItemShowsWhatItDid) {
    const std::string input = dir_.File("walk.s19");
    const std::string input2 = dir_.File("walk2.s19");
    ASSERT_EQ(RunTool(Words("srec_cat -generate 0x100 0x200 -repeat-string Zuv.walk -o " + input +
                            SRecordOutput)),
              0);
    ASSERT_EQ(RunTool(Words("srec_cat -generate 0x200 0x300 -repeat-string Zuv.editor -o " +
                            input2 + SRecordOutput)),
              0);
    const std::string steps = Expand(WalkSteps, {{"{input}", input},
                                                 {"{input2}", input2},
                                                 {"{saved}", dir_.File("walk.hex")},
                                                 {"{binary}", dir_.File("walk.bin")},
                                                 {"{log}", dir_.File("walk.log")}});
    ASSERT_NO_FATAL_FAILURE(Run("walk", std::string(DemoModeSteps) + ChooseDeviceSteps + steps));

    EXPECT_EQ(RunTool(Words("srec_cmp " + input + " -motorola " + dir_.File("walk.hex") +
                            " -intel -crop 0x100 0x200")),
              0)
        << "the file saved from the File menu differs from the loaded one";
    EXPECT_EQ(RunTool(Words("srec_cmp " + input2 + " -motorola " + dir_.File("walk.bin") +
                            " -binary -crop 0x200 0x300")),
              0)
        << "the file saved from the buffer editor differs from the loaded one";
    EXPECT_NE(TempDir::Read(dir_.File("walk.log")).find("Logging Level = Debug"),
              std::string::npos);
}

TEST_F(EndToEnd, AfterEachBoxAndDialogTheWindowThatAskedHasTheKeyboard) {
    const std::string input = dir_.File("keys.s19");
    ASSERT_EQ(RunTool(Words("srec_cat -generate 0x100 0x200 -repeat-string Zuv.keys -o " + input +
                            SRecordOutput)),
              0);
    const std::string steps =
        Expand(KeyboardSteps, {{"{input}", input}, {"{saved}", dir_.File("keys.hex")}});
    ASSERT_NO_FATAL_FAILURE(
        Run("keys", std::string(DemoModeSteps) + ChooseDeviceSteps + BoxesInARowSteps + steps));
}

// An address field shows selected what typing or a paste replaces, however the selection came
// about; the Fills typed that way write exactly their ranges. The other address fields take the
// same keys and clicks alike, and a read-only one shows no selection and gives its whole value.
TEST_F(EndToEnd, WhatShowsSelectedInAnAddressFieldIsWhatTypingReplaces) {
    const std::string input = dir_.File("fields.s19");
    ASSERT_EQ(RunTool(Words("srec_cat -generate 0x100 0x200 -repeat-string Zuv.fields -o " + input +
                            SRecordOutput)),
              0);
    // The device checksum after a Checksum of the blank part: selected in every way, typed into,
    // copied whole each time, as Ctrl+C and the clipboard show.
    std::string readOnly = R"(
click DeviceChkBtn
window "Status"
click OK
caption "68HC705C9A"
expect DevChecksum "003E01C0"
keyboard MainForm
mouseclick DevChecksum
focus DevChecksum
)";
    for (const char* way : {"press Ctrl+A", "press Shift+Home", "pointer DevChecksum double",
                            "drag DevChecksum 2 6", "press 5\npress Backspace"})
        readOnly += std::string("offer x\n") + way +
                    "\npress Ctrl+C\nclipboard \"003E01C0\"\nselected DevChecksum \"\"\n";
    readOnly += "expect DevChecksum \"003E01C0\"\n";
    const std::string steps =
        std::string("menu Edit \"\"\nwindow BufferEditForm\nclick \"Fill 00\"\n"
                    "caption \"68HC705C9A\"\n") +
        FillSteps() + "window BufferEditForm\nclick Search\nwindow \"Enter Search target\"\n" +
        NeighbourSteps("Enter Search target", {"StartAddress", "EndAddress"}) +
        "caption \"68HC705C9A\"\nwindow BufferEditForm\nclick Copy\nwindow \"Copy Block\"\n" +
        "type StartAddress \"00000000\"\ntype EndAddress \"00000100\"\n" +
        NeighbourSteps("Copy Block", {"DestAddress", "EndAddress", "StartAddress"}) +
        "caption \"68HC705C9A\"\nmenu File Load\nwindow OpenDialog1\n"
        "pick fileTypeCombo \"Motorola S-Record\"\ntype fileNameEdit \"{input}\"\n"
        "click Open\nwindow \"Load File - options\"\n" +
        NeighbourSteps("Load File - options",
                       {"FileStart", "FileEnd", "BufferStart", "BufferEnd"}) +
        "caption \"68HC705C9A\"\nmenu File Save\nwindow SaveDialog1\n"
        "pick fileTypeCombo \"Intel HEX\"\ntype fileNameEdit \"{unsaved}\"\n"
        "click Save\nwindow \"Save File - options\"\n" +
        NeighbourSteps("Save File - options",
                       {"FileStart", "FileEnd", "BufferStart", "BufferEnd"}) +
        "caption \"68HC705C9A\"\n" + readOnly +
        "window BufferEditForm\nclick \"Save File\"\n{save binary}\ncaption \"68HC705C9A\"\n"
        "menu File Exit\n";
    const std::string image = dir_.File("fields.bin");
    ASSERT_NO_FATAL_FAILURE(Run("fields", std::string(DemoModeSteps) + ChooseDeviceSteps +
                                              Expand(steps, {{"{input}", input},
                                                             {"{unsaved}", dir_.File("no.hex")},
                                                             {"{binary}", image}})));

    std::string expected(0x4000, '\0');
    for (size_t i = 0; i < std::size(SelectionWays); ++i) {
        const uint32_t end = std::stoul(SelectionWays[i].after, nullptr, 16);
        for (uint32_t address = FillStart(SelectionWays[i]); address <= end; ++address)
            expected[address] = static_cast<char>(FillByte(i));
    }
    const std::string saved = TempDir::Read(image);
    ASSERT_EQ(saved.size(), expected.size());
    for (size_t address = 0; address < expected.size(); ++address)
        ASSERT_EQ(Hex(static_cast<uint8_t>(saved[address]), 2),
                  Hex(static_cast<uint8_t>(expected[address]), 2))
            << "at " << Hex(static_cast<uint32_t>(address), 4) << "h";
    EXPECT_FALSE(fs::exists(dir_.File("no.hex")));
}

// The main window's tab order and the marks of the keyboard, at the default scale and at 2.
TEST_F(EndToEnd, TabWalksTheMainWindowAsItLiesAndEveryControlShowsItHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(
        Run("focus", std::string(DemoModeSteps) + ChooseDeviceSteps + FocusSteps()));
    const std::string failure = program_->Run(
        "focus-scale2", std::string(DemoModeSteps) + FocusSteps(), {{"QT_SCALE_FACTOR", "2"}});
    EXPECT_EQ(failure, "");
}

TEST_F(EndToEnd, AStartEndedWithoutAProgrammerLeavesTheStoredWindowsAsTheyWere) {
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"LastProgrammer.DLLName", home_ + "Prog/Missing.dll"},
        {"LastProgrammer.Interface", "LPT1"},
        {"MainForm.Top", "40"},
        {"MainForm.Left", "50"},
        {"MainForm.Width", "700"},
        {"MainForm.Height", "500"},
        {"BufferEditForm.Visible", "TRUE"},
        {"BufferEditForm.Top", "60"},
        {"BufferEditForm.Left", "70"},
    };
    const struct {
        const char* name;
        const char* steps;
        bool withoutDemoDriver;
    } endings[] = {
        {"abort", R"(
window "Last known programmer not found"
click "Abort"
)",
         false},
        {"nodemo", R"(
window "Last known programmer not found"
click "Demo Mode"
window "Demo DLL not found"
click OK
window "No Demo mode"
click OK
)",
         true},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        std::vector<std::string> lines;
        for (const auto& [name, value] : stored)
            lines.push_back(name + "=" + value);
        WriteSession(lines);
        if (ending.withoutDemoDriver)
            fs::remove(home_ + "Prog/Vexilo.dll");
        ASSERT_NO_FATAL_FAILURE(Run(ending.name, ending.steps));
        for (const auto& [name, value] : stored)
            EXPECT_EQ(SessionValue(name), value) << name;
    }
}

// The open dialog with the file's type chosen and its whole path typed, then the options form
// and the success box.
std::string TypedPathSteps(const std::string& path) {
    return "menu File Load\nwindow OpenDialog1\npick fileTypeCombo \"Intel HEX\"\n"
           "type fileNameEdit \"" +
           path + "\"\nclick Open\n" + OptionsSteps("Load File - options") +
           "caption \"68HC705C9A\"\n";
}

// The open dialog goes into a folder as a person does: its path typed and Enter pressed.
std::string EnterFolderSteps(const std::string& folder) {
    return "type fileNameEdit \"" + folder + "\"\nkey fileNameEdit \"Return\"\n";
}

// A whole path typed into the open dialog opens the file wherever the dialog's list has been
// before: in the folder that Qt's file dialog remembers from an earlier run (the dialog reads it
// as it opens, and then shows another), and in a folder the person went into and out of while
// another file type was chosen. A fresh Qt settings folder alone never shows the first.
TEST_F(EndToEnd, AWholePathTypedIntoTheOpenDialogOpensTheFileWhereverTheListHasBeen) {
    const std::string remembered = dir_.Path() + "remembered";
    const std::string visited = dir_.Path() + "visited";
    fs::create_directory(remembered);
    fs::create_directory(visited);
    const std::string first = remembered + "/first.hex";
    const std::string second = remembered + "/second.hex";
    const std::string third = visited + "/third.hex";
    for (const std::string& file : {first, second, third})
        ASSERT_EQ(RunTool(Words("srec_cat -generate 0x100 0x200 -repeat-string Zuv.typed -o " +
                                file + " -intel")),
                  0);
    const std::map<std::string, std::string> settings = {
        {"XDG_CONFIG_HOME", dir_.Path() + "qt-settings"}};

    const std::string remember = "menu File Load\nwindow OpenDialog1\n"
                                 "pick fileTypeCombo \"Intel HEX\"\n" +
                                 EnterFolderSteps(remembered) +
                                 "type fileNameEdit \"first.hex\"\nclick Open\n" +
                                 OptionsSteps("Load File - options") + "caption \"68HC705C9A\"\n";
    ASSERT_EQ(program_->Run("remember",
                            std::string(DemoModeSteps) + ChooseDeviceSteps + remember +
                                "menu File Exit\n",
                            settings),
              "");
    // A new session: the program presets no file, Qt still remembers the folder.
    fs::remove(home_ + "Sessions/Default.zvs");

    const std::string elsewhere = "menu File Load\nwindow OpenDialog1\n"
                                  "pick fileTypeCombo \"Binary\"\n" +
                                  EnterFolderSteps(visited) + EnterFolderSteps(dir_.Path()) +
                                  "pick fileTypeCombo \"Intel HEX\"\n"
                                  "type fileNameEdit \"" +
                                  third + "\"\nclick Open\n" + OptionsSteps("Load File - options") +
                                  "caption \"68HC705C9A\"\n";
    ASSERT_EQ(program_->Run("typed",
                            std::string(DemoModeSteps) + ChooseDeviceSteps +
                                TypedPathSteps(second) + elsewhere + "menu File Exit\n",
                            settings),
              "");
    EXPECT_EQ(SessionValue("RecentlyLoadedFiles.1.Name"), third);
    EXPECT_EQ(SessionValue("RecentlyLoadedFiles.2.Name"), second);
}

} // namespace

} // namespace zuv::test

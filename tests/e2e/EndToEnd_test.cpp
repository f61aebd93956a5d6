// The whole program as a person uses it: the scripted test build of Zuv runs in a virtual X
// display from a fresh copy of the build's home directory and is driven through its windows.
// Every window it passes is saved as a picture in the build directory (e2e-shots/).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "XvfbServer.h"
#include "support/TempDir.h"

namespace zuv::test {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The 68HC705C9A's three regions, as srec_cat takes address ranges (end exclusive).
const std::string DeviceRegions = "0x20 0x50 0x100 0x3F00 0x3FF0 0x4000";

// Demo mode after the stored programmer is not found.
const char* const DemoModeSteps = R"(
window "Last known programmer not found"
click "Demo Mode"
)";

// The first start: choose the device, load, program, verify, read, save as Intel HEX, exit.
const char* const FirstRunSteps = R"(
window "Device Selection"
pick ManuListBox "Motorola"
pick DeviceListBox "68HC705C9A"
pick Packages "Dip"
pick Pincounts "40"
click OK
caption "68HC705C9A"
shot "device-chosen"

menu File Load
window "OpenDialog1"
pick fileTypeCombo "Motorola S-Record"
type fileNameEdit "{input}"
click "Open"
window "Load File - options"
click OK
window "Success"
click OK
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
window "SaveDialog1"
pick fileTypeCombo "Intel HEX"
type fileNameEdit "{saved}"
click "Save"
window "Save File - options"
click OK
window "Success"
click OK
caption "68HC705C9A"
menu File Exit
)";

// The second start: the stored device comes back without the selection dialog.
const char* const SecondRunSteps = R"(
caption "68HC705C9A"
unseen "Device Selection"
shot "device-restored"
menu File Exit
)";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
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
        if (!XvfbServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the end-to-end run "
                            "needs a real X display";
        fs::copy(ZUV_HOME_DIR, home_, fs::copy_options::recursive);
        fs::copy_file(ZUV_SCRIPTED_PROGRAM, home_ + "ZuvScripted");
        server_ = std::make_unique<XvfbServer>();
    }

    // Runs the scripted program once; fails the test when the script did not pass.
    void Run(const std::string& name, const std::string& steps) {
        const std::string script = dir_.Write(name + ".script", steps);
        const std::string report = dir_.File(name + ".report");
        const std::string runtime = dir_.Path() + name + "-runtime";
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        const std::string shots = std::string(ZUV_SHOT_DIR) + name + "-";
        RemoveOldShots(shots);
        ChildProcess program({home_ + "ZuvScripted"}, {{"DISPLAY", server_->Display()},
                                                       {"QT_QPA_PLATFORM", "xcb"},
                                                       {"WAYLAND_DISPLAY", ""},
                                                       {"XDG_RUNTIME_DIR", runtime},
                                                       {"ZUV_SCRIPT", script},
                                                       {"ZUV_SCRIPT_REPORT", report},
                                                       {"ZUV_SCRIPT_SHOTS", shots}});
        const std::optional<int> exitCode = program.Wait(600s);
        const std::string text = TempDir::Read(report);
        ASSERT_NE(text.find("\nPASS\n"), std::string::npos) << text;
        ASSERT_EQ(exitCode, 0) << text;
    }

    static void RemoveOldShots(const std::string& prefix) {
        const fs::path folder = fs::path(prefix).parent_path();
        fs::create_directories(folder);
        const std::string stem = fs::path(prefix).filename().string();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(stem))
                fs::remove(entry.path());
        }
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
    std::unique_ptr<XvfbServer> server_;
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
                            input + " -motorola")),
              0);

    ASSERT_NO_FATAL_FAILURE(Run(
        "first", std::string(DemoModeSteps) +
                     ReplaceAll(ReplaceAll(FirstRunSteps, "{input}", input), "{saved}", saved)));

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

} // namespace

} // namespace zuv::test

/*
 * Sets up and runs the scripted build for a test. The constructor copies the build's home
 * directory and the scripted executable into the test folder, then starts the display. Each Run
 * writes a script and launches the program on that display, with the script, report and shot paths
 * in its environment, then judges the report and exit code. Every Run uses the same home
 * directory, so what one run leaves there the next one finds.
 */
#include "e2e/ScriptedProgram.h"

#include <chrono>
#include <filesystem>
#include <optional>

#include "e2e/ChildProcess.h"

namespace zuv::test {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

void RemoveOldShots(const std::string& prefix) {
    const fs::path folder = fs::path(prefix).parent_path();
    fs::create_directories(folder);
    const std::string stem = fs::path(prefix).filename().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Every file whose name starts with the stem is removed, so an earlier run's shots of the
        // same name are not mistaken for this run's.
        if (entry.path().filename().string().starts_with(stem))
            fs::remove(entry.path());
    }
}

} // namespace

std::string ScriptedProgram::Missing() {
    const std::string missing = OpenboxDisplay::Missing();
    return missing.empty() ? ""
                           : missing + ": the program's windows are not tried as a person "
                                       "meets them";
}

ScriptedProgram::ScriptedProgram(const TempDir& folder, const std::string& screen)
    : folder_(folder), home_(folder.Path() + "home/") {
    fs::copy(ZUV_HOME_DIR, home_, fs::copy_options::recursive);
    // A fresh home, whatever a run of the build's program left there.
    fs::remove(home_ + "Sessions/Default.zvs");
    fs::copy_file(ZUV_SCRIPTED_PROGRAM, home_ + "ZuvScripted");
    display_ = std::make_unique<OpenboxDisplay>(folder.Path(), screen);
}

std::string ScriptedProgram::Run(const std::string& name, const std::string& steps,
                                 const std::map<std::string, std::string>& environment) {
    const std::string script = folder_.Write(name + ".script", steps);
    const std::string report = folder_.File(name + ".report");
    const std::string runtime = folder_.Path() + name + "-runtime";
    fs::create_directory(runtime);
    // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string shots = std::string(ZUV_SHOT_DIR) + name + "-";
    RemoveOldShots(shots);
    std::map<std::string, std::string> variables = {
        {"DISPLAY", display_->Display()}, {"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", ""},
        {"XDG_RUNTIME_DIR", runtime},     {"ZUV_SCRIPT", script},     {"ZUV_SCRIPT_REPORT", report},
        {"ZUV_SCRIPT_SHOTS", shots}};
    // The caller's variables replace the defaults of the same name, DISPLAY and the script paths
    // included.
    for (const auto& [variable, value] : environment)
        variables[variable] = value;
    ChildProcess program({home_ + "ZuvScripted"}, variables);
    const std::optional<int> exitCode = program.Wait(600s);
    const std::string text = TempDir::Read(report);
    // PASS must stand on a line of its own after another line, and the exit code must be 0; a run
    // with no exit code fails and is reported as "none".
    const bool passed = text.find("\nPASS\n") != std::string::npos && exitCode == 0;
    return passed ? "" : text + "\nexit code " + (exitCode ? std::to_string(*exitCode) : "none");
}

} // namespace zuv::test

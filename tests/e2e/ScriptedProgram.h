#pragma once
// The scripted test build of the program (ZuvScripted) as a person meets it: run from a fresh
// copy of the build's home directory (no session file) in a virtual X display that openbox
// manages, driven by a click script. Every window it passes is saved as a picture in the build
// directory (e2e-shots/).
#include <map>
#include <memory>
#include <string>

#include "e2e/OpenboxDisplay.h"
#include "support/TempDir.h"

namespace zuv::test {

class ScriptedProgram {
public:
    // Why the run cannot be made here (Xvfb or openbox missing), or "".
    static std::string Missing();

    // The home directory is copied into the folder; the screen is Xvfb's (width x height x depth).
    // Throws std::runtime_error when the display or its window manager does not come up.
    explicit ScriptedProgram(const TempDir& folder, const std::string& screen = "1280x1024x24");

    // Runs the program once with the script and more environment; "" when the script passed
    // and the program ended well, else the report.
    std::string Run(const std::string& name, const std::string& steps,
                    const std::map<std::string, std::string>& environment = {});

    // The home directory, with a trailing "/".
    const std::string& Home() const { return home_; }

private:
    const TempDir& folder_;
    std::string home_;
    std::unique_ptr<OpenboxDisplay> display_;
};

} // namespace zuv::test

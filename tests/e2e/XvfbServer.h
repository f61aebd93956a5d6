#pragma once
// A virtual X display for one test, on the first free display number; stopped with the object.
#include <memory>
#include <string>

#include "e2e/ChildProcess.h"

namespace zuv::test {

class XvfbServer {
public:
    // One screen of that size (width x height x depth). Throws std::runtime_error when the server
    // does not come up.
    explicit XvfbServer(const std::string& screen = "1280x1024x24");

    static bool Installed() { return !ChildProcess::FindProgram("Xvfb").empty(); }
    // The value for DISPLAY, ":" and the number.
    const std::string& Display() const { return display_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

} // namespace zuv::test

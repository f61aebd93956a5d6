#pragma once
// A virtual X display that openbox manages, for one test; both stop with the object.
#include <memory>
#include <string>

#include "e2e/ChildProcess.h"
#include "e2e/XvfbServer.h"

namespace zuv::test {

class OpenboxDisplay {
public:
    // What is missing to run one, or "" when Xvfb and openbox are both installed.
    static std::string Missing();

    // Throws std::runtime_error when the server or openbox does not come up. openbox runs its
    // start-up command once it manages the display: a window mapped before that may never learn
    // of its frame, so this waits for it. The folder holds the file that says so, and openbox's
    // cache. The screen is Xvfb's (width x height x depth).
    explicit OpenboxDisplay(const std::string& folder, const std::string& screen = "1280x1024x24");

    const std::string& Display() const { return server_.Display(); }

private:
    XvfbServer server_;
    std::unique_ptr<ChildProcess> windowManager_;
};

} // namespace zuv::test

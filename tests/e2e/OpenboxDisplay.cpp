/*
 * Starts an Xvfb server for the given screen, then openbox on it with a start-up command that
 * creates a marker file in the folder. The constructor blocks until that file appears, so the
 * display is managed once it returns.
 */
#include "e2e/OpenboxDisplay.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zuv::test {

// Reports only the first thing missing, checking Xvfb before openbox; an empty result means both
// were found.
std::string OpenboxDisplay::Missing() {
    if (!XvfbServer::Installed())
        return "Xvfb is not installed (Debian package xvfb)";
    if (ChildProcess::FindProgram("openbox").empty())
        return "openbox is not installed (Debian package openbox)";
    return {};
}

OpenboxDisplay::OpenboxDisplay(const std::string& folder, const std::string& screen)
    : server_(screen) {
    using namespace std::chrono_literals;
    const std::string ready = (std::filesystem::path(folder) / "openbox-ready").string();
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch " + ready},
        std::map<std::string, std::string>{{"DISPLAY", server_.Display()},
                                           {"XDG_CACHE_HOME", folder}});
    // Polls every 50 ms for up to 30 s; the check after the loop still accepts a file made right
    // at the deadline.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    if (!std::filesystem::exists(ready))
        throw std::runtime_error("openbox did not start");
}

} // namespace zuv::test

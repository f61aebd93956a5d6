#include "support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zuv::test {

namespace fs = std::filesystem;

namespace {

// Marks a folder this code made, so that a wrong ZUV_TEST_HOME never empties anything else.
constexpr const char* Marker = ".zuv-test-home";

// Makes the folder a variable names when it lies in the test's home; others are left alone.
void MakeFolderOf(const char* variable, const std::string& home) {
    const char* path = std::getenv(variable);
    if (!path || !std::string(path).starts_with(home))
        return;
    fs::create_directories(path);
    if (std::string(variable) == "XDG_RUNTIME_DIR")
        fs::permissions(path, fs::perms::owner_all); // Qt refuses one that others may enter
}

} // namespace

void PrepareTestHome() {
    const char* variable = std::getenv("ZUV_TEST_HOME");
    if (!variable || !*variable)
        return;
    const std::string home = variable;
    if (fs::exists(fs::path(home) / Marker))
        fs::remove_all(home);
    fs::create_directories(home);
    std::ofstream(fs::path(home) / Marker);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                             "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        MakeFolderOf(name, home);
}

} // namespace zuv::test

// Only in the scripted test build of the program: when ZUV_SCRIPT names a click script, it runs
// on the application's event loop from the moment the application object exists. ZUV_SCRIPT_REPORT
// names the report file, ZUV_SCRIPT_SHOTS the path prefix of the window pictures.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "e2e/ScriptRunner.h"
#include "e2e/ScriptStep.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void StartScript() {
    const std::string scriptPath = Environment("ZUV_SCRIPT");
    if (scriptPath.empty())
        return;
    std::ifstream file(scriptPath);
    std::ostringstream text;
    text << file.rdbuf();
    try {
        if (!file)
            throw std::runtime_error("cannot be read");
        auto* runner = new zuv::test::ScriptRunner(
            zuv::test::ParseScript(text.str()), Environment("ZUV_SCRIPT_REPORT"),
            Environment("ZUV_SCRIPT_SHOTS"), QCoreApplication::instance());
        runner->Start();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), error.what());
        std::_Exit(2);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartScript)

#include "framework/libraries/LibraryGuard.h"

#include <exception>

#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"

namespace zuv {

namespace {
constexpr int32_t FailureLogLevel = 1;
}

std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception that carries no message";
    }
}

void LogGuardFailure(const char* where, const std::string& reason) noexcept {
    try {
        AddLogLine(std::string(where) + ": " + reason, FailureLogLevel);
    } catch (...) {
        // Nothing is left to tell it to.
    }
}

} // namespace zuv

#include "framework/libraries/LibraryGuard.h"

#include "framework/log/TLog.h"

namespace zuv {

namespace {
constexpr int32_t FailureLogLevel = 1;
}

void LogGuardFailure(const char* where, const std::string& reason) noexcept {
    try {
        AddLogLine(std::string(where) + ": " + reason, FailureLogLevel);
    } catch (...) {
        // Nothing is left to tell it to.
    }
}

} // namespace zuv

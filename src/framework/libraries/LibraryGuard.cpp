#include "framework/libraries/LibraryGuard.h"

#include "framework/log/TLog.h"

namespace zuv {

void LogGuardFailure(const char* where, const std::string& reason) noexcept {
    try {
        AddLogLine(std::string(where) + ": " + reason, LogWarning);
    } catch (...) {
        // Nothing is left to tell it to.
    }
}

} // namespace zuv

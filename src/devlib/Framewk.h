#pragma once
// The library's side of the framework structure: the copy taken at setup and the few
// callbacks the library uses. Each operation reports a missing slot in the log.
#include <cstdint>
#include <string>

namespace zuv::devlib {

// Levels of the library's log lines.
enum LogLevel : int32_t {
    LogSevere = 0,
    LogWarning = 1,
    LogGeneral = 2,
    LogVerbose = 3,
    LogDebug = 4
};

void FrameworkLog(const std::string& text, int32_t level);
void FrameworkSetSplits(int32_t sets, int32_t splits);
// An empty group names a two-part setting Section.Key, else Group.Section.Key.
void FrameworkPutBoolean(const std::string& group, const std::string& section,
                         const std::string& key, bool value);
bool FrameworkGetBoolean(const std::string& group, const std::string& section,
                         const std::string& key);

} // namespace zuv::devlib

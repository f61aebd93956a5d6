#pragma once
// The library's side of the framework structure: the copy taken at setup and the few
// callbacks the library uses. Each operation reports a missing slot in the log.
#include <cstdint>
#include <string>

#include "framework/settings/SettingNames.h"
#include "zuv/LogLevels.h"

namespace zuv::devlib {

// The log levels by name, also for the exported entry points outside the namespace.
using enum zuv::LogLevel;

void FrameworkLog(const std::string& text, int32_t level);
void FrameworkSetSplits(int32_t sets, int32_t splits);
// The settings of the program's table: a two-part one read, a session-only one written.
bool FrameworkGetBoolean(const SettingName& setting);
void FrameworkPutHiddenBoolean(const SettingName& setting, bool value);

} // namespace zuv::devlib

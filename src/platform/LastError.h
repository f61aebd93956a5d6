#pragma once
// The last-error code and text of the platform layer, standing in for GetLastError and
// FormatMessageA. Each failing call of the layer records a code and, where the system gives
// one, its own text (the dlerror text of a library that will not load).
#include <cstdint>
#include <string>

namespace zuv::platform {

// Codes the layer records for loader failures; other codes are errno values.
inline constexpr uint32_t ErrorModuleNotFound = 126;
inline constexpr uint32_t ErrorProcNotFound = 127;

uint32_t GetLastError();
void SetLastError(uint32_t code, std::string text = {});

// Text for a code: the recorded text when it is the last error's code, else the system's,
// which is empty for a code the system has no message for.
std::string SystemErrorText(uint32_t code);
// Text of the last error, taken at once.
std::string SystemErrorText();

} // namespace zuv::platform

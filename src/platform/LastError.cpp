#include "platform/LastError.h"

#include <cstring>

namespace zuv::platform {

namespace {
uint32_t lastCode = 0;
std::string lastText;
} // namespace

uint32_t GetLastError() {
    return lastCode;
}

void SetLastError(uint32_t code, std::string text) {
    lastCode = code;
    lastText = std::move(text);
}

std::string SystemErrorText(uint32_t code) {
    if (code == lastCode && !lastText.empty())
        return lastText;
    switch (code) {
    case ErrorModuleNotFound:
        return "The specified module could not be found.";
    case ErrorProcNotFound:
        return "The specified procedure could not be found.";
    default: {
        // strerror would make up "Unknown error N"; the system has no text for such a code.
        const char* text = strerrordesc_np(static_cast<int>(code));
        return text ? text : "";
    }
    }
}

std::string SystemErrorText() {
    return SystemErrorText(lastCode);
}

} // namespace zuv::platform

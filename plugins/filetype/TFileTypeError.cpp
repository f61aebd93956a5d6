/*
 * Builds the line-prefixed error text and the hexadecimal spelling that messages use for values.
 */
#include "filetype/TFileTypeError.h"

#include <cstdio>

namespace zuv::filetype {

TFileTypeError TFileTypeError::AtLine(std::size_t line, const std::string& what) {
    return TFileTypeError("line " + std::to_string(line) + ": " + what);
}

std::string HexValue(uint64_t value, int digits) {
    char text[24];
    // The star takes the minimum width from `digits`, zero-padded: 0x3E with 2 digits gives "3Eh",
    // 5 with 8 digits gives "00000005h".
    std::snprintf(text, sizeof text, "%0*llXh", digits, static_cast<unsigned long long>(value));
    return text;
}

} // namespace zuv::filetype

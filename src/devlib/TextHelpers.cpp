/*
 * Small text helpers. Case work is per byte through std::toupper, and the hex output is padded but
 * never cut.
 */
#include "devlib/TextHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace zuv::devlib {

namespace {

char UpperChar(char c) {
    // Goes through unsigned char, since std::toupper takes no negative values other than EOF.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

std::string Hex(uint64_t value, int digits) {
    char text[32];
    // The width is a minimum: Hex(0xA, 2) gives "0A", and Hex(0x3FFF, 2) gives "3FFF".
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperChar);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperChar(x) == UpperChar(y);
           });
}

std::string_view InputText(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

} // namespace zuv::devlib

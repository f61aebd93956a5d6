#pragma once
// Small text helpers shared by the library's parts.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv::devlib {

// Upper-case hexadecimal with at least the given number of digits.
std::string Hex(uint64_t value, int digits);
std::string UpperCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// A text handed in across the boundary; a null pointer reads as empty.
std::string_view InputText(const char* text);

} // namespace zuv::devlib

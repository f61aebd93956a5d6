#pragma once
// Reading hexadecimal digits, and the search-box syntax of digit pairs mixed with quoted text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

// The text read as hexadecimal digits; only the last eight count. Characters are not checked:
// test the text with IsHexText first.
int32_t HexToInt(std::string_view text);

// The value as eight upper-case hexadecimal digits, as addresses show in messages.
std::string HexText8(uint32_t value);

// True when every character is a hexadecimal digit (either case); true for an empty text.
bool IsHexText(std::string_view text);

// Turns search text into bytes: digit pairs such as 41 42, quoted text such as 'AB', and two
// quotes for one quote byte; any other pair of characters is skipped. Only the first 200
// characters are read. `length` gives the capacity of `destination` and receives the number of
// bytes written. False, with nothing written, for an empty text or a single character that is
// a quote or no digit (the latter also shows a "Hex data error" box).
bool ParseHexData(uint8_t* destination, size_t& length, std::string_view text);

} // namespace zuv

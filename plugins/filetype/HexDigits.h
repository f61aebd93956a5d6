#pragma once
// Hexadecimal digits of the text formats: a decode table (either letter case) and encoding.
#include <array>
#include <cstdint>
#include <string>

namespace zuv::filetype {

inline constexpr uint8_t NotHex = 0xFF;

// Digit value of every character, NotHex for characters that are no hexadecimal digit.
inline constexpr std::array<uint8_t, 256> HexDigitValues = [] {
    std::array<uint8_t, 256> table{};
    table.fill(NotHex);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<uint8_t>(10 + i);
        table['a' + i] = static_cast<uint8_t>(10 + i);
    }
    return table;
}();

inline uint8_t HexDigitValue(char c) {
    return HexDigitValues[static_cast<unsigned char>(c)];
}

inline void AppendHexByte(std::string& out, uint8_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += digits[value >> 4];
    out += digits[value & 0x0F];
}

} // namespace zuv::filetype

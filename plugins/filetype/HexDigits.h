#pragma once
// Hexadecimal digits of the text formats: a decode table (either letter case) and encoding.
#include <array>
#include <cstddef>
#include <cstdint>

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

// The two upper-case digits of every byte value, in order.
inline constexpr std::array<char, 512> HexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<char, 512> pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[2 * i] = digits[i >> 4];
        pairs[2 * i + 1] = digits[i & 0x0F];
    }
    return pairs;
}();

// Writes the two digits of `value` at `out` and gives the place after them.
inline char* PutHexByte(char* out, uint8_t value) {
    out[0] = HexPairs[2 * value];
    out[1] = HexPairs[2 * value + 1];
    return out + 2;
}

// Writes the digits of `count` bytes at `out`, adds the bytes to `sum` (modulo 256) and gives
// the place after them.
inline char* PutHexBytes(char* out, const uint8_t* bytes, std::size_t count, uint8_t& sum) {
    for (std::size_t i = 0; i < count; ++i) {
        out = PutHexByte(out, bytes[i]);
        sum = static_cast<uint8_t>(sum + bytes[i]);
    }
    return out;
}

} // namespace zuv::filetype

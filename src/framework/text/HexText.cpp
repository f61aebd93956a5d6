/*
 * Converts between hexadecimal text and numbers, and turns search-box text into bytes.
 * ParseHexData trims the text and handles a lone character itself. Longer text goes to
 * ScanPairsAndQuotes, which reads two characters at a time outside quotes and one at a time inside
 * them. Only a lone character that is no digit raises the warning box.
 */
#include "framework/text/HexText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/MessageBox.h"

namespace zuv {

namespace {

constexpr char Quote = '\'';
// Scanning stops before this character position (counted from 1).
constexpr size_t ScanLimit = 200;

char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsHexDigit(char c) {
    const char upper = UpperCase(c);
    return (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'F');
}

// Code minus 48, minus 7 more past '9': exact for digits, arbitrary for anything else.
uint32_t DigitValue(char c) {
    // 'A' gives 65 - 48 - 7 = 10, and 'f', upper-cased to 'F', gives 15.
    const int32_t value = static_cast<unsigned char>(UpperCase(c)) - 48;
    return static_cast<uint32_t>(value > 9 ? value - 7 : value);
}

// Blanks and control characters, as the trimming of search text counts them.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<uint8_t> ScanPairsAndQuotes(std::string_view text) {
    std::vector<uint8_t> bytes;
    bool quoted = false;
    // i is the 0-based index of character position p = i + 1; p < n guarantees text[i + 1].
    for (size_t i = 0; i + 1 < text.size() && i + 1 < ScanLimit;) {
        const char c = text[i];
        const char next = text[i + 1];
        // A doubled quote gives a quote byte both inside and outside quoted text, and it does not
        // toggle quoting.
        if (c == Quote && next == Quote) {
            bytes.push_back(Quote);
            i += 2;
        } else if (c == Quote) {
            quoted = !quoted;
            i += 1;
        } else if (quoted) {
            bytes.push_back(static_cast<uint8_t>(c));
            i += 1;
        } else {
            // A pair that is not two digits is skipped whole: "4G41" gives only 0x41.
            if (IsHexDigit(c) && IsHexDigit(next))
                bytes.push_back(static_cast<uint8_t>(DigitValue(c) * 16 + DigitValue(next)));
            i += 2;
        }
    }
    return bytes;
}

void ShowInvalidDigitBox() {
    platform::ShowMessageBox("An Invalid HEX digit was found.\nBe sure to surround string data "
                             "in single quotes (i.e. 'string')",
                             "Hex data error", platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
}

} // namespace

std::string HexText8(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

int32_t HexToInt(std::string_view text) {
    uint32_t value = 0;
    // "1FF" gives 1*256 + 15*16 + 15 = 511.
    for (char c : text)
        value = value * 16 + DigitValue(c);
    return static_cast<int32_t>(value);
}

bool IsHexText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsHexDigit);
}

bool ParseHexData(uint8_t* destination, size_t& length, std::string_view text) {
    text = Trim(text);
    std::vector<uint8_t> bytes;
    if (text.empty() || text == "'")
        return false;
    if (text.size() == 1) {
        if (!IsHexDigit(text[0])) {
            ShowInvalidDigitBox();
            return false;
        }
        // A lone digit gives one byte of its value: "A" gives 10.
        bytes.push_back(static_cast<uint8_t>(DigitValue(text[0])));
    } else {
        bytes = ScanPairsAndQuotes(text);
    }
    // Bytes past the capacity are dropped, and true can come with zero bytes, as for "GG".
    length = std::min(length, bytes.size());
    std::copy_n(bytes.begin(), length, destination);
    return true;
}

} // namespace zuv

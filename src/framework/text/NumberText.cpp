/*
 * Parses integers and floating numbers from text, and writes floating numbers back as text.
 * TextToInt takes an optional sign or a hexadecimal prefix, and DigitsValue checks the range digit
 * by digit. DecimalToInt and TextToFloat pass the text to std::from_chars after their own checks.
 * FloatToText takes 15 significant digits from std::to_chars and writes them fixed for exponents
 * -4 to 14, otherwise scientific with a four-digit exponent.
 */
#include "framework/text/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zuv {

namespace {

// Only space and tab count as blanks here; TextToInt skips them only in front, so a trailing blank
// makes it fail.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SkipLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The digits after a hexadecimal prefix, or nothing when the text has no such prefix.
std::optional<std::string_view> HexDigitsOf(std::string_view text) {
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X'))
        return text.substr(1);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return text.substr(2);
    return std::nullopt;
}

std::optional<uint64_t> DigitsValue(std::string_view digits, int base, uint64_t limit) {
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // Checking after each digit keeps value at most limit before the next multiply, so the
        // 64-bit arithmetic cannot overflow.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int32_t> TextToInt(std::string_view text) {
    text = SkipLeadingBlanks(text);
    if (auto hex = HexDigitsOf(text)) {
        auto value = DigitsValue(*hex, 16, 0xFFFFFFFFull);
        if (!value)
            return std::nullopt;
        // Hexadecimal takes the full 32 bits and wraps: "$FFFFFFFF" gives -1. No sign may come
        // before the prefix, so "-$1" fails on the "$".
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // The negative limit is one larger so that "-2147483648" can be read.
    auto value = DigitsValue(text, 10, negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (!value)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*value)
                                         : static_cast<int64_t>(*value));
}

std::optional<int32_t> DecimalToInt(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading blank and no "+", and text out of range fails: "+5" and
    // "3000000000" give nothing.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<double> TextToFloat(std::string_view text) {
    text = SkipLeadingBlanks(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // Only plain numbers: from_chars alone would also take "inf", "nan" and hexadecimal forms.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' &&
            c != 'e' && c != 'E')
            return std::nullopt;
    }
    // from_chars rejects a leading "+", so it is dropped here, except when a "-" follows, which
    // keeps "+-1" failing.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

namespace {

std::string FixedText(const std::string& digits, int exponent) {
    // Digits "125" give "0.00125" with exponent -3, "12500" with exponent 4, and "12.5" with
    // exponent 1.
    if (exponent < 0)
        return "0." + std::string(-exponent - 1, '0') + digits;
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits)
        return digits + std::string(integerDigits - digits.size(), '0');
    return digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string ScientificText(const std::string& digits, int exponent) {
    // Appended piece by piece: GCC's -Wrestrict misreads "." + a temporary string.
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text.append(".").append(digits, 1);
    char power[16];
    // Positive exponents get no "+": digits "125" give "1.25E0020" with exponent 20 and
    // "1.25E-0005" with exponent -5.
    std::snprintf(power, sizeof power, "E%s%04d", exponent < 0 ? "-" : "", std::abs(exponent));
    return text + power;
}

} // namespace

std::string FloatToText(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // Negative zero also compares equal here, so it is written as "0".
    if (value == 0)
        return "0";
    // 15 significant digits as d.dddddddddddddde<exponent>.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    (void)error;
    const std::string scientific(buffer, end);
    const size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    // The first digit of a nonzero value is never 0, so the search always finds a digit. 1234.5
    // gives "123450000000000", trimmed to "12345" with exponent 3, which FixedText writes as
    // "1234.5".
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const std::string sign = value < 0 ? "-" : "";
    // 0.0001 is still written as "0.0001", while 0.00001 is written as "1E-0005" and 1e15 as
    // "1E0015".
    if (exponent < -4 || exponent > 14)
        return sign + ScientificText(digits, exponent);
    return sign + FixedText(digits, exponent);
}

} // namespace zuv

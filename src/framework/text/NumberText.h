#pragma once
// Conversions between settings texts and numbers, independent of the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuv {

// Optional leading blanks, then decimal digits with an optional sign, or hexadecimal digits
// after "$", "0x" or "x" (either case). The whole text must convert and fit in 32 bits;
// hexadecimal values above 0x7FFFFFFF wrap to negative numbers.
std::optional<int32_t> TextToInt(std::string_view text);

// Decimal digits with an optional "-" and nothing else, fitting in 32 bits: stored numbers that
// the user never writes in another base.
std::optional<int32_t> DecimalToInt(std::string_view text);

// Decimal floating text with optional sign, fraction and exponent, blanks around it allowed.
std::optional<double> TextToFloat(std::string_view text);

// General format: at most 15 significant digits without trailing zeros, fixed notation unless
// the decimal exponent is below -4 or above 14, then scientific with at least 4 exponent digits.
std::string FloatToText(double value);

} // namespace zuv

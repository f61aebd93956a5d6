/*
 * Hands out one line per Next call, skipping a leading UTF-8 byte-order mark and trimming carriage
 * returns, spaces and tabs at the end, while counting lines so that errors can name them.
 * DecodeBytes turns pairs of hex digits into bytes; on a bad character, InvalidCharacter searches
 * for it again to report its line and 1-based column.
 */
#include "filetype/TTextLines.h"

#include <cstring>
#include <string>

#include "filetype/HexDigits.h"
#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

namespace {

bool IsTrailingBlank(char c) {
    return c == '\r' || c == ' ' || c == '\t';
}

std::string DescribeCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7F)
        return std::string("'") + c + "'";
    return "code " + HexValue(code);
}

// Editors put it before the first line; it is no part of a record.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TTextLines::TTextLines(std::string_view text) : text_(text) {
    if (text_.starts_with(ByteOrderMark))
        position_ = ByteOrderMark.size();
}

bool TTextLines::Next(std::string_view& line) {
    // Text that ends in a newline gives no empty last line.
    if (position_ >= text_.size())
        return false;
    const char* start = text_.data() + position_;
    const std::size_t rest = text_.size() - position_;
    const void* newline = std::memchr(start, '\n', rest);
    std::size_t length = newline ? static_cast<const char*>(newline) - start : rest;
    // Skips past the newline; a last line without one is taken whole. "AB\r\nCD" first gives "AB"
    // and moves to position 4.
    position_ += newline ? length + 1 : length;
    // Trimming comes after the position has moved, so trimmed blanks are never read again.
    while (length > 0 && IsTrailingBlank(start[length - 1]))
        --length;
    line = std::string_view(start, length);
    ++number_;
    return true;
}

void TTextLines::DecodeBytes(std::string_view line, std::size_t first, std::size_t count,
                             uint8_t* out) const {
    const char* digits = line.data() + first;
    uint8_t invalid = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t high = HexDigitValue(digits[2 * i]);
        const uint8_t low = HexDigitValue(digits[2 * i + 1]);
        // Invalid bits are collected across the whole loop, so the loop has no branch.
        invalid |= high | low;
        out[i] = static_cast<uint8_t>(high << 4 | (low & 0x0F));
    }
    // NotHex has bits that no digit value has, so one test after the loop finds any of them.
    if (invalid & 0xF0)
        InvalidCharacter(line, first);
}

void TTextLines::InvalidCharacter(std::string_view line, std::size_t first) const {
    std::size_t column = first;
    while (column < line.size() && HexDigitValue(line[column]) != NotHex)
        ++column;
    throw TFileTypeError::AtLine(number_, "invalid character " + DescribeCharacter(line[column]) +
                                              " in column " + std::to_string(column + 1));
}

} // namespace zuv::filetype

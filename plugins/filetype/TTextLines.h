#pragma once
// Walks the lines of a text file held in memory (LF or CRLF endings, an optional UTF-8
// byte-order mark before the first) and decodes the hexadecimal digits of a record, raising
// errors that name the line and column.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zuv::filetype {

class TTextLines {
public:
    explicit TTextLines(std::string_view text);

    // The next line without its ending and trailing blanks; false after the last one.
    bool Next(std::string_view& line);
    // 1-based number of the line Next gave last.
    std::size_t Number() const { return number_; }

    // Decodes the digit pairs of line[first..first + 2 * count) into out; raises
    // "line N: invalid character 'G' in column C" on a character that is no digit.
    void DecodeBytes(std::string_view line, std::size_t first, std::size_t count,
                     uint8_t* out) const;

private:
    [[noreturn]] void InvalidCharacter(std::string_view line, std::size_t first) const;

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t number_ = 0;
};

} // namespace zuv::filetype

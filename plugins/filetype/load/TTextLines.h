#pragma once
// Walks the lines of a text (LF or CRLF endings, an optional UTF-8 byte-order mark before the
// first) and decodes the hexadecimal digits of a record, raising errors that name the line and
// column. A text in a file is read in chunks into one reused block, so that a file of any size
// needs no more memory than a chunk and the longest line a record can be.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "filetype/load/TFileReader.h"

namespace zuv::filetype {

// Where a text comes from: memory, or a file read in chunks of `chunkSize` bytes, named or
// already open (read from where it stands).
struct TTextSource {
    static constexpr std::size_t DefaultChunkSize = 512 * 1024;

    static TTextSource Memory(std::string_view text) { return {text, {}, nullptr, 0}; }
    static TTextSource File(std::string path, std::size_t chunkSize = DefaultChunkSize) {
        return {{}, std::move(path), nullptr, chunkSize};
    }
    static TTextSource Open(TFileReader& file, std::size_t chunkSize = DefaultChunkSize) {
        return {{}, {}, &file, chunkSize};
    }

    std::string_view text;
    std::string path;
    TFileReader* file;
    std::size_t chunkSize;
};

class TTextLines {
public:
    // Raises TFileTypeError when the source's file cannot be read.
    explicit TTextLines(const TTextSource& source);

    // The size of the whole text as it was known before reading it.
    uint64_t Size() const { return file_ ? file_->Size() : held_; }
    // Lines longer than `characters`, not counting their ending and trailing blanks, hold no
    // record; set before the first line. Next gives such a line cut to its first `characters`
    // and reads no more of it until it is asked for the next line, so that a text without line
    // ends is never gathered whole.
    void SetLongestRecord(std::size_t characters) { longest_ = characters; }
    // The next line without its ending and trailing blanks; false after the last one. The line
    // stays valid until the next call.
    bool Next(std::string_view& line);
    // 1-based number of the line Next gave last.
    std::size_t Number() const { return number_; }
    // Raises "line N: too long for a record (more than C characters)" when the line Next gave
    // last was cut.
    void RefuseOverlong() const;
    // Whether every line after the one Next gave last is blank. Reads on up to the first that
    // is not, which is lost; Number() stays.
    bool OnlyBlankLinesFollow();

    // Decodes the digit pairs of line[first..first + 2 * count) into out and gives the sum of
    // the bytes modulo 256; raises "line N: invalid character 'G' in column C" on a character
    // that is no digit.
    uint8_t DecodeBytes(std::string_view line, std::size_t first, std::size_t count,
                        uint8_t* out) const;

private:
    // Moves the unfinished line to the front of the chunk and reads more behind it; false when
    // nothing more came.
    bool Refill();
    // For a line of a file whose end is not in hand yet: gives it cut when what is in hand is
    // longer than any record already, and drops blanks past a record's length, which only
    // fill the memory; false when more of the line is to be read.
    bool CutUnfinished(std::string_view& line);
    // Reads past the end of the overlong line that Next gave last.
    void SkipRestOfLine();
    [[noreturn]] void InvalidCharacter(std::string_view line, std::size_t first) const;

    std::optional<TFileReader> opened_;
    TFileReader* file_ = nullptr;
    std::unique_ptr<char[]> chunk_;
    std::size_t capacity_ = 0;
    bool atEnd_ = true;
    // The text in hand: all of a text in memory, or what the chunk holds of a file.
    const char* data_ = nullptr;
    std::size_t held_ = 0;
    std::size_t position_ = 0;
    // From position_ up to here the text in hand holds no line feed.
    std::size_t searched_ = 0;
    std::size_t number_ = 0;
    std::size_t longest_ = SIZE_MAX;
    bool overlong_ = false;    // the line given last was cut
    bool restPending_ = false; // and its end is still to be read past
};

} // namespace zuv::filetype

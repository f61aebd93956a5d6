#include "filetype/load/TTextLines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "filetype/HexDigits.h"
#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

namespace {

bool IsTrailingBlank(char c) {
    return c == '\r' || c == ' ' || c == '\t';
}

std::size_t TrimmedLength(const char* text, std::size_t length) {
    while (length > 0 && IsTrailingBlank(text[length - 1]))
        --length;
    return length;
}

std::string DescribeCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7F)
        return std::string("'") + c + "'";
    return "code " + HexValue(code);
}

// Editors put it before the first line; it is no part of a record.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// What the decoders give: whether every character was a digit, and the sum of the bytes.
struct TDecoded {
    bool valid;
    uint8_t sum;
};

// Decodes count digit pairs one by one.
TDecoded DecodePairs(const char* digits, std::size_t count, uint8_t* out) {
    uint8_t invalid = 0;
    uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t high = HexDigitValue(digits[2 * i]);
        const uint8_t low = HexDigitValue(digits[2 * i + 1]);
        invalid |= high | low;
        out[i] = static_cast<uint8_t>(high << 4 | (low & 0x0F));
        sum = static_cast<uint8_t>(sum + out[i]);
    }
    // NotHex has bits that no digit value has, so one test after the loop finds any of them.
    return {(invalid & 0xF0) == 0, sum};
}

using Chars = uint8_t __attribute__((vector_size(16)));
using Pairs = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));

// Sixteen digits into eight bytes at once, in the vector registers every x86-64 has; the
// lanes of `valid` whose character is no digit are cleared.
Bytes DecodeSixteen(const char* digits, Chars& valid) {
    Chars c;
    std::memcpy(&c, digits, sizeof c);
    const Chars digit = c - '0';
    const Chars letter = (c | 0x20) - 'a'; // either letter case
    const auto isDigit = reinterpret_cast<Chars>(digit < 10);
    const auto isLetter = reinterpret_cast<Chars>(letter < 6);
    valid &= isDigit | isLetter;
    const Chars value = (digit & isDigit) | ((letter + 10) & isLetter);
    // Little-endian: each 16-bit lane holds a pair, its first digit in the low byte.
    const auto pairs = reinterpret_cast<Pairs>(value);
    return __builtin_convertvector((pairs << 4 | pairs >> 8) & 0xFF, Bytes);
}

bool AllSet(Chars lanes) {
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] & halves[1]) == ~uint64_t{0};
}

// The sum of eight byte lanes, modulo 256, folded so that no lane carries into another.
uint8_t SumLanes(Bytes bytes) {
    uint64_t x;
    std::memcpy(&x, &bytes, sizeof x);
    x = (x & 0x00FF00FF00FF00FF) + (x >> 8 & 0x00FF00FF00FF00FF);
    x += x >> 16;
    x += x >> 32;
    return static_cast<uint8_t>(x);
}

// Eight bytes at a time; a tail shorter than that is decoded again from eight bytes before the
// end, which gives the same values, and only its new bytes are summed. The sum is taken from the
// registers: reading the bytes back right after they were stored would stall.
TDecoded DecodeManyPairs(const char* digits, std::size_t count, uint8_t* out) {
    constexpr std::size_t Step = sizeof(Bytes);
    if (std::endian::native != std::endian::little || count < Step)
        return DecodePairs(digits, count, out);
    Chars valid = ~Chars{};
    Bytes sums{};
    std::size_t i = 0;
    for (; i + Step <= count; i += Step) {
        const Bytes bytes = DecodeSixteen(digits + 2 * i, valid);
        std::memcpy(out + i, &bytes, Step);
        sums += bytes;
    }
    if (i < count) {
        const std::size_t last = count - Step;
        const Bytes bytes = DecodeSixteen(digits + 2 * last, valid);
        std::memcpy(out + last, &bytes, Step);
        // Lanes below i - last were summed already; lane k is byte k of the 64-bit word.
        uint64_t fresh;
        std::memcpy(&fresh, &bytes, sizeof fresh);
        fresh &= ~uint64_t{0} << (8 * (i - last));
        Bytes freshBytes;
        std::memcpy(&freshBytes, &fresh, sizeof fresh);
        sums += freshBytes;
    }
    return {AllSet(valid), SumLanes(sums)};
}

} // namespace

TTextLines::TTextLines(const TTextSource& source) {
    file_ = source.file;
    if (!source.path.empty())
        file_ = &opened_.emplace(source.path);
    if (!file_) {
        data_ = source.text.data();
        held_ = source.text.size();
    } else {
        // Room for the byte-order mark at least, so that the first chunk shows it whole.
        capacity_ = std::max(source.chunkSize, ByteOrderMark.size());
        chunk_.reset(new char[capacity_]); // not cleared: only what is read is looked at
        data_ = chunk_.get();
        atEnd_ = false;
        Refill();
    }
    if (std::string_view(data_, held_).starts_with(ByteOrderMark))
        position_ = searched_ = ByteOrderMark.size();
}

bool TTextLines::Refill() {
    if (atEnd_)
        return false;
    const std::size_t kept = held_ - position_;
    if (kept == capacity_) {
        // A line longer than the chunk, though no longer than a record: it is gathered whole
        // in a larger one.
        std::unique_ptr<char[]> larger(new char[2 * capacity_]);
        std::memcpy(larger.get(), chunk_.get() + position_, kept);
        chunk_ = std::move(larger);
        capacity_ *= 2;
    } else {
        std::memmove(chunk_.get(), chunk_.get() + position_, kept);
    }
    data_ = chunk_.get();
    searched_ -= position_;
    position_ = 0;
    const std::size_t wanted = capacity_ - kept;
    const std::size_t got = file_->Read(chunk_.get() + kept, wanted);
    held_ = kept + got;
    atEnd_ = got < wanted;
    return got > 0;
}

bool TTextLines::Next(std::string_view& line) {
    if (restPending_)
        SkipRestOfLine();
    overlong_ = false;
    const void* newline = nullptr;
    for (;;) {
        if (searched_ < held_)
            newline = std::memchr(data_ + searched_, '\n', held_ - searched_);
        if (newline)
            break;
        searched_ = held_;
        if (CutUnfinished(line))
            return true;
        if (!Refill())
            break;
    }
    if (position_ >= held_)
        return false;
    const char* start = data_ + position_;
    const std::size_t length =
        newline ? static_cast<const char*>(newline) - start : held_ - position_;
    position_ += newline ? length + 1 : length;
    searched_ = position_;
    line = std::string_view(start, TrimmedLength(start, length));
    ++number_;
    if (line.size() > longest_) {
        line = line.substr(0, longest_);
        overlong_ = true;
    }
    return true;
}

bool TTextLines::CutUnfinished(std::string_view& line) {
    const std::size_t inHand = held_ - position_;
    if (!file_ || inHand <= longest_)
        return false;
    if (TrimmedLength(data_ + position_, inHand) <= longest_) {
        // Only blanks past a record's length so far: the line would lose them anyway.
        held_ = searched_ = position_ + longest_;
        return false;
    }
    line = std::string_view(data_ + position_, longest_);
    ++number_;
    overlong_ = restPending_ = true;
    return true;
}

void TTextLines::SkipRestOfLine() {
    restPending_ = false;
    for (;;) {
        const void* newline = std::memchr(data_ + searched_, '\n', held_ - searched_);
        if (newline) {
            position_ = searched_ =
                static_cast<std::size_t>(static_cast<const char*>(newline) - data_) + 1;
            return;
        }
        position_ = searched_ = held_;
        if (!Refill())
            return;
    }
}

void TTextLines::RefuseOverlong() const {
    if (overlong_)
        throw TFileTypeError::AtLine(number_, "too long for a record (more than " +
                                                  std::to_string(longest_) + " characters)");
}

bool TTextLines::OnlyBlankLinesFollow() {
    const std::size_t number = number_;
    std::string_view line;
    bool blank = true;
    while (blank && Next(line))
        blank = line.empty();
    number_ = number;
    return blank;
}

uint8_t TTextLines::DecodeBytes(std::string_view line, std::size_t first, std::size_t count,
                                uint8_t* out) const {
    const TDecoded decoded = DecodeManyPairs(line.data() + first, count, out);
    if (!decoded.valid)
        InvalidCharacter(line, first);
    return decoded.sum;
}

void TTextLines::InvalidCharacter(std::string_view line, std::size_t first) const {
    std::size_t column = first;
    while (column < line.size() && HexDigitValue(line[column]) != NotHex)
        ++column;
    throw TFileTypeError::AtLine(number_, "invalid character " + DescribeCharacter(line[column]) +
                                              " in column " + std::to_string(column + 1));
}

} // namespace zuv::filetype

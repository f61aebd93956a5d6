#include "ui/bufferedit/PatternScan.h"

#include <algorithm>
#include <cstring>
#include <tuple>

// On x86-64 the scan is built twice, for the 128-bit registers every such processor has and for
// the 256-bit ones of AVX2; the loader picks the one the processor runs.
#if defined(__x86_64__)
#define ZUV_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZUV_WIDE_VECTORS
#endif

namespace zuv::ui {

namespace {

// Vectors pass by reference only: their size is not the same in every build of the scan.
using Lanes = uint8_t __attribute__((vector_size(32)));
constexpr std::size_t LaneCount = sizeof(Lanes);
constexpr std::size_t Groups = 8;
// Places tried by one step of the filter.
constexpr std::size_t Stride = Groups * LaneCount;
// How many bytes of the memory are counted to guess which of the pattern's bytes are rare.
constexpr std::size_t SamplePieces = 64;
constexpr std::size_t SamplePieceSize = 64;

// The two places of the pattern whose bytes the filter tests, `near` <= `far`.
struct FilterBytes {
    std::size_t near = 0;
    std::size_t far = 0;
};

void Load(const uint8_t* bytes, Lanes& lanes) {
    std::memcpy(&lanes, bytes, sizeof lanes);
}

bool Any(const Lanes& lanes) {
    uint64_t words[sizeof(Lanes) / sizeof(uint64_t)];
    std::memcpy(words, &lanes, sizeof words);
    uint64_t any = 0;
    for (const uint64_t word : words)
        any |= word;
    return any != 0;
}

// How often each byte value occurs in pieces spread evenly over the memory, or in all of it
// when it is small.
void SampleCounts(const uint8_t* bytes, std::size_t size, std::size_t (&counts)[256]) {
    if (size <= SamplePieces * SamplePieceSize) {
        for (std::size_t i = 0; i < size; ++i)
            ++counts[bytes[i]];
        return;
    }
    const std::size_t gap = (size - SamplePieceSize) / (SamplePieces - 1);
    for (std::size_t k = 0; k < SamplePieces; ++k) {
        for (std::size_t i = 0; i < SamplePieceSize; ++i)
            ++counts[bytes[k * gap + i]];
    }
}

// The place of the pattern's rarest byte in the memory, and beside it the rarest place holding
// another value (the farthest on a tie), so that a pattern framed by the memory's common bytes
// does not make every place a candidate.
FilterBytes ChooseFilterBytes(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                              std::size_t length) {
    std::size_t counts[256] = {};
    SampleCounts(bytes, size, counts);
    std::size_t rarest = length - 1;
    for (std::size_t i = 0; i < length; ++i) {
        if (counts[pattern[i]] < counts[pattern[rarest]])
            rarest = i;
    }
    // Smaller is better: a value other than the rarest one, fewer occurrences, more distance.
    auto rank = [&](std::size_t i) {
        const std::size_t distance = i > rarest ? i - rarest : rarest - i;
        return std::tuple(pattern[i] == pattern[rarest], counts[pattern[i]], length - distance);
    };
    std::size_t other = rarest;
    for (std::size_t i = 0; i < length; ++i) {
        if (i != rarest && (other == rarest || rank(i) < rank(other)))
            other = i;
    }
    return {std::min(rarest, other), std::max(rarest, other)};
}

// Marks the places from `at` on whose two filter bytes are those of the pattern (the others
// cannot match) in `marks`, one byte per place; false when there is none.
bool MarkCandidates(const uint8_t* at, const FilterBytes& filter, const Lanes& near,
                    const Lanes& far, uint8_t (&marks)[Stride]) {
    Lanes groups[Groups];
    Lanes any{};
    for (std::size_t k = 0; k < Groups; ++k) {
        Lanes nearBytes;
        Lanes farBytes;
        Load(at + k * LaneCount + filter.near, nearBytes);
        Load(at + k * LaneCount + filter.far, farBytes);
        groups[k] =
            reinterpret_cast<Lanes>(nearBytes == near) & reinterpret_cast<Lanes>(farBytes == far);
        any |= groups[k];
    }
    if (!Any(any))
        return false;
    std::memcpy(marks, groups, sizeof marks);
    return true;
}

// The filter tries two of the pattern's bytes at Stride places at once; a candidate is compared
// whole. When candidates come so thick that the comparisons would cost more than the pass (more
// than one in 16 places, as a pattern made only of the memory's common bytes finds), the rest
// is left to memmem, whose time is linear whatever the bytes.
ZUV_WIDE_VECTORS const uint8_t* Scan(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                                     std::size_t length) {
    if (length == 0 || length > size)
        return length == 0 ? bytes : nullptr;
    const std::size_t places = size - length + 1;
    const FilterBytes filter = ChooseFilterBytes(bytes, size, pattern, length);
    const Lanes near = Lanes{} + pattern[filter.near];
    const Lanes far = Lanes{} + pattern[filter.far];
    std::size_t compared = 0;
    std::size_t p = 0;
    for (; p + Stride <= places; p += Stride) {
        uint8_t marks[Stride];
        if (!MarkCandidates(bytes + p, filter, near, far, marks))
            continue;
        for (std::size_t i = 0; i < Stride; ++i) {
            if (!marks[i])
                continue;
            if (std::memcmp(bytes + p + i, pattern, length) == 0)
                return bytes + p + i;
            ++compared;
        }
        if (compared > p / 16 + 1024)
            return static_cast<const uint8_t*>(memmem(bytes + p, size - p, pattern, length));
    }
    for (; p < places; ++p) {
        if (bytes[p + filter.near] == pattern[filter.near] &&
            std::memcmp(bytes + p, pattern, length) == 0)
            return bytes + p;
    }
    return nullptr;
}

} // namespace

// The scan has no declaration elsewhere: clang builds the clones only for such a function.
const uint8_t* FindPatternIn(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                             std::size_t length) {
    return Scan(bytes, size, pattern, length);
}

} // namespace zuv::ui

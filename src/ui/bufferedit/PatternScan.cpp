#include "ui/bufferedit/PatternScan.h"

#include <cstring>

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

// Marks the places from `at` on whose first and last byte are those of the pattern (the others
// cannot match) in `marks`, one byte per place; false when there is none.
bool MarkCandidates(const uint8_t* at, std::size_t last, const Lanes& first, const Lanes& final,
                    uint8_t (&marks)[Stride]) {
    Lanes groups[Groups];
    Lanes any{};
    for (std::size_t k = 0; k < Groups; ++k) {
        Lanes head;
        Lanes tail;
        Load(at + k * LaneCount, head);
        Load(at + k * LaneCount + last, tail);
        groups[k] = reinterpret_cast<Lanes>(head == first) & reinterpret_cast<Lanes>(tail == final);
        any |= groups[k];
    }
    if (!Any(any))
        return false;
    std::memcpy(marks, groups, sizeof marks);
    return true;
}

// The filter tries the first and last byte of Stride places at once; a candidate is compared
// whole. When candidates come so thick that the comparisons would cost more than the pass (more
// than one in 16 places, as a pattern of zeros with one other byte inside finds in a block of
// zeros), the rest is left to memmem, whose time is linear whatever the bytes.
ZUV_WIDE_VECTORS const uint8_t* Scan(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                                     std::size_t length) {
    if (length == 0 || length > size)
        return length == 0 ? bytes : nullptr;
    const std::size_t places = size - length + 1;
    const std::size_t last = length - 1;
    const Lanes first = Lanes{} + pattern[0];
    const Lanes final = Lanes{} + pattern[last];
    std::size_t compared = 0;
    std::size_t p = 0;
    for (; p + Stride <= places; p += Stride) {
        uint8_t marks[Stride];
        if (!MarkCandidates(bytes + p, last, first, final, marks))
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
        if (bytes[p] == pattern[0] && std::memcmp(bytes + p, pattern, length) == 0)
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

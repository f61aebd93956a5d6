#pragma once
// The byte vectors the pattern scans test many places with at once.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// On x86-64 a scan is built twice, for the 128-bit registers every such processor has and for
// the 256-bit ones of AVX2; the loader picks the one the processor runs. Clang builds the clones
// only for a function without a declaration elsewhere.
#if defined(__x86_64__)
#define ZUV_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZUV_WIDE_VECTORS
#endif

namespace zuv::ui {

// Vectors pass by reference only: their size is not the same in every build of a scan.
using Lanes = uint8_t __attribute__((vector_size(32)));
constexpr std::size_t LaneCount = sizeof(Lanes);

inline void Load(const uint8_t* bytes, Lanes& lanes) {
    std::memcpy(&lanes, bytes, sizeof lanes);
}

inline bool Any(const Lanes& lanes) {
    uint64_t words[sizeof(Lanes) / sizeof(uint64_t)];
    std::memcpy(words, &lanes, sizeof words);
    uint64_t any = 0;
    for (const uint64_t word : words)
        any |= word;
    return any != 0;
}

// One bit per lane of a comparison's result (00h or FFh), the first lane in the lowest bit.
inline uint32_t LaneBits(const Lanes& lanes) {
#if defined(__x86_64__)
    __m128i halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return static_cast<uint32_t>(_mm_movemask_epi8(halves[0])) |
           static_cast<uint32_t>(_mm_movemask_epi8(halves[1])) << 16;
#else
    uint64_t words[sizeof(Lanes) / sizeof(uint64_t)];
    std::memcpy(words, &lanes, sizeof words);
    uint32_t bits = 0;
    for (std::size_t k = 0; k < sizeof words / sizeof words[0]; ++k) {
        // Each byte's lowest bit lands in the top byte of the product, in its own place.
        const uint64_t packed = ((words[k] & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
        bits |= static_cast<uint32_t>(packed) << (8 * k);
    }
    return bits;
#endif
}

} // namespace zuv::ui

#include "filetype/load/Fingerprint.h"

#include <bit>
#include <cstring>

namespace zuv::filetype {

namespace {

constexpr uint64_t Prime1 = 0x9E3779B185EBCA87;
constexpr uint64_t Prime2 = 0xC2B2AE3D27D4EB4F;
constexpr uint64_t Prime3 = 0x165667B19E3779F9;
constexpr uint64_t Prime4 = 0x85EBCA77C2B2AE63;
constexpr uint64_t Prime5 = 0x27D4EB2F165667C5;

uint64_t Word(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

uint64_t Mix(uint64_t lane, uint64_t word) {
    return std::rotl(lane + word * Prime2, 31) * Prime1;
}

} // namespace

// Four independent lanes over 32-byte stripes keep the multipliers busy; the tail goes word by
// word, then byte by byte, and a final scramble spreads every input bit over the result.
uint64_t Fingerprint(const char* bytes, std::size_t count) {
    uint64_t lanes[4] = {Prime1 + Prime2, Prime2, 0, 0 - Prime1};
    std::size_t at = 0;
    for (; at + 32 <= count; at += 32) {
        for (int lane = 0; lane < 4; ++lane)
            lanes[lane] = Mix(lanes[lane], Word(bytes + at + 8 * lane));
    }
    uint64_t sum = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                   std::rotl(lanes[3], 18) + count;
    for (; at + 8 <= count; at += 8)
        sum = std::rotl(sum ^ Mix(0, Word(bytes + at)), 27) * Prime1 + Prime4;
    for (; at < count; ++at)
        sum = std::rotl(sum ^ (static_cast<uint8_t>(bytes[at]) * Prime5), 11) * Prime1;
    sum ^= sum >> 33;
    sum *= Prime2;
    sum ^= sum >> 29;
    sum *= Prime3;
    return sum ^ (sum >> 32);
}

} // namespace zuv::filetype

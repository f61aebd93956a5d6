#include "ui/bufferedit/PatternScan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "ui/bufferedit/RunScan.h"
#include "ui/bufferedit/VectorLanes.h"

namespace zuv::ui {

namespace {

constexpr std::size_t Groups = 8;
// Places tried by one step of the filter.
constexpr std::size_t Stride = Groups * LaneCount;
// How many places of the memory are looked at to guess which of the pattern's bytes are rare.
constexpr std::size_t SamplePieces = 64;
constexpr std::size_t SamplePieceSize = 64;
// Bounds on the work of that guess, whatever the pattern's length.
constexpr std::size_t MaxPartners = 64;
constexpr std::size_t MaxAnchorHits = 1024;

// The two places of the pattern whose bytes the filter tests, `near` <= `far`.
struct FilterBytes {
    std::size_t near = 0;
    std::size_t far = 0;
};

// Calls visit(i) for places i of [0, count) in pieces spread evenly over it, or for all of them
// when there are few.
template <class Visit> void ForSampledPlaces(std::size_t count, Visit visit) {
    if (count <= SamplePieces * SamplePieceSize) {
        for (std::size_t i = 0; i < count; ++i)
            visit(i);
        return;
    }
    const std::size_t gap = (count - SamplePieceSize) / (SamplePieces - 1);
    for (std::size_t k = 0; k < SamplePieces; ++k) {
        for (std::size_t i = 0; i < SamplePieceSize; ++i)
            visit(k * gap + i);
    }
}

// The sampled places where the pattern, laid from there, has its byte at `anchor` in the
// memory; no more than MaxAnchorHits of them, spread over all.
std::vector<std::size_t> AnchorHits(const uint8_t* bytes, std::size_t places,
                                    const uint8_t* pattern, std::size_t anchor) {
    std::vector<std::size_t> hits;
    ForSampledPlaces(places, [&](std::size_t p) {
        if (bytes[p + anchor] == pattern[anchor])
            hits.push_back(p);
    });
    const std::size_t step = hits.size() / MaxAnchorHits + 1;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < hits.size(); i += step)
        kept.push_back(hits[i]);
    return kept;
}

// The places of the pattern tried beside an anchor: the given ones first, then every place of
// a short pattern or MaxPartners spread over a long one, both ends included.
std::vector<std::size_t> Partners(std::size_t length, std::size_t first, std::size_t second) {
    std::vector<std::size_t> partners{first, second};
    const std::size_t count = std::min(length, MaxPartners);
    for (std::size_t k = 0; k < count; ++k)
        partners.push_back(count == length ? k : k * (length - 1) / (count - 1));
    return partners;
}

// The place of the pattern's rarest byte in the memory, and the place with the rarest other
// value (the farthest on a tie).
struct RarePlaces {
    std::size_t rarest = 0;
    std::size_t other = 0;
};

RarePlaces RarestBytes(const uint8_t* pattern, std::size_t length,
                       const std::size_t (&counts)[256]) {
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
    return {rarest, other};
}

// Two places of the pattern whose bytes, at their distance, are rarely both in the memory, so
// that few places pass the filter: a pair that the sampled places hold least often, taken
// from the pattern's two rarest bytes beside other places of it. On a tie the pair of
// different, rarer and more distant bytes wins, so that a pattern framed by the memory's common
// bytes does not make every place a candidate.
FilterBytes ChooseFilterBytes(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                              std::size_t length) {
    std::size_t counts[256] = {};
    ForSampledPlaces(size, [&](std::size_t i) { ++counts[bytes[i]]; });
    const RarePlaces rare = RarestBytes(pattern, length, counts);
    const std::size_t places = size - length + 1;
    using Rank = std::tuple<std::size_t, bool, std::size_t, std::size_t>;
    Rank best{std::numeric_limits<std::size_t>::max(), true, 0, 0};
    FilterBytes chosen{};
    for (const std::size_t anchor : {rare.rarest, rare.other}) {
        const std::vector<std::size_t> hits = AnchorHits(bytes, places, pattern, anchor);
        for (const std::size_t partner : Partners(length, rare.other, rare.rarest)) {
            if (partner == anchor)
                continue;
            const auto both = std::count_if(hits.begin(), hits.end(), [&](std::size_t p) {
                return bytes[p + partner] == pattern[partner];
            });
            const std::size_t distance = partner > anchor ? partner - anchor : anchor - partner;
            const Rank rank{static_cast<std::size_t>(both), pattern[partner] == pattern[anchor],
                            counts[pattern[partner]] + counts[pattern[anchor]], length - distance};
            if (rank < best) {
                best = rank;
                chosen = {std::min(anchor, partner), std::max(anchor, partner)};
            }
        }
    }
    return chosen;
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

// The search where the filter lets too many places through: inside the runs of the pattern's
// values when it has few, else memmem, whose time is linear whatever the bytes.
const uint8_t* FindWithoutFilter(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                                 std::size_t length) {
    if (HasFewValues(pattern, length))
        return FindPatternInRuns(bytes, size, pattern, length);
    return static_cast<const uint8_t*>(memmem(bytes, size, pattern, length));
}

// The filter tries two of the pattern's bytes at Stride places at once; a candidate is compared
// whole. When candidates come so thick that the comparisons would cost more than the pass (more
// than one in 16 places), the rest is searched without the filter.
ZUV_WIDE_VECTORS const uint8_t* Scan(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                                     std::size_t length) {
    if (length == 0 || length > size)
        return length == 0 ? bytes : nullptr;
    // One byte needs no filter: that is memchr's pass.
    if (length == 1)
        return static_cast<const uint8_t*>(std::memchr(bytes, pattern[0], size));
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
            return FindWithoutFilter(bytes + p, size - p, pattern, length);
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

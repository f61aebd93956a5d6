#include "ui/bufferedit/RunScan.h"

#include <algorithm>
#include <cstring>

#include "ui/bufferedit/VectorLanes.h"

namespace zuv::ui {

namespace {

constexpr std::size_t MaxValues = 4;
// Places whose bytes are told apart from the pattern's values in one step, one bit each.
constexpr std::size_t Chunk = 64;
static_assert(Chunk == 2 * LaneCount);
// Chunks told apart in one step, whose runs are then found side by side.
constexpr std::size_t ChunksPerStep = 4;
// What one search of a run costs beside its bytes, counted in bytes.
constexpr std::size_t SearchCost = 256;

// The pattern's values, also each as a vector.
struct Values {
    Lanes lanes[MaxValues];
    uint8_t bytes[MaxValues];
    std::size_t count;
};

// The pattern's values in `seen` and their count, or MaxValues + 1 when it holds more.
std::size_t CollectValues(const uint8_t* pattern, std::size_t length, uint8_t (&seen)[MaxValues]) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::find(seen, seen + count, pattern[i]) != seen + count)
            continue;
        if (count == MaxValues)
            return MaxValues + 1;
        seen[count++] = pattern[i];
    }
    return count;
}

Values ValuesOf(const uint8_t* pattern, std::size_t length) {
    Values values;
    values.count = CollectValues(pattern, length, values.bytes);
    for (std::size_t k = 0; k < values.count; ++k)
        values.lanes[k] = Lanes{} + values.bytes[k];
    return values;
}

// Bit k set when bytes[k] is none of the values, for Chunk places.
uint64_t OtherBits(const uint8_t* bytes, const Values& values) {
    uint64_t same = 0;
    for (std::size_t half = 0; half < 2; ++half) {
        Lanes lanes;
        Load(bytes + half * LaneCount, lanes);
        Lanes any{};
        for (std::size_t k = 0; k < values.count; ++k)
            any |= reinterpret_cast<Lanes>(lanes == values.lanes[k]);
        same |= uint64_t{LaneBits(any)} << (half * LaneCount);
    }
    return ~same;
}

// The same for the last places, fewer than Chunk; the places beyond count as the values.
uint64_t OtherBitsOfTail(const uint8_t* bytes, std::size_t count, const Values& values) {
    uint64_t others = 0;
    const uint8_t* end = values.bytes + values.count;
    for (std::size_t k = 0; k < count; ++k) {
        if (std::find(values.bytes, end, bytes[k]) == end)
            others |= uint64_t{1} << k;
    }
    return others;
}

// The shifts that turn the bits of a chunk's places holding values into the bits of the places
// from which `length` of them follow (each step doubles the span, the last one tops it up);
// steps left over shift by 0 and change nothing. No such run fits between two other bytes of
// a chunk when the pattern is long.
struct RunShifts {
    static constexpr std::size_t Steps = 6;
    static_assert(std::size_t{1} << (Steps - 1) >= Chunk / 2);
    std::size_t by[Steps] = {};
    bool inner = false;
};

RunShifts RunShiftsFor(std::size_t length) {
    RunShifts shifts;
    shifts.inner = length + 2 <= Chunk;
    std::size_t covered = 1;
    for (std::size_t k = 0; shifts.inner && covered < length; ++k) {
        shifts.by[k] = std::min(covered, length - covered);
        covered += shifts.by[k];
    }
    return shifts;
}

// Bit p of starts[k] set when the places from p on in chunk k hold as many values in a row as
// the pattern's length (with the other bytes of `others`, places past the chunk count as other).
template <std::size_t N>
void RunStarts(const uint64_t (&others)[N], const RunShifts& shifts, uint64_t (&starts)[N]) {
    for (std::size_t k = 0; k < N; ++k)
        starts[k] = shifts.inner ? ~others[k] : 0;
    // Step by step over every chunk, so that the chunks' steps overlap.
    for (const std::size_t by : shifts.by) {
        for (std::size_t k = 0; k < N; ++k)
            starts[k] &= starts[k] >> by;
    }
}

// The runs of the pattern's values, searched in the order of the memory. When they cover so
// much of it that the scan does not pay, the rest is left to memmem in one piece.
class Runs {
public:
    Runs(const uint8_t* bytes, std::size_t size, const uint8_t* pattern, std::size_t length)
        : bytes_(bytes), size_(size), pattern_(pattern), length_(length) {}

    // Takes the other bytes among Chunk places from `at`, with the RunStarts of the chunk; true
    // when the search is over.
    bool Take(std::size_t at, uint64_t others, uint64_t starts) {
        if (others == 0)
            return false;
        const unsigned first = static_cast<unsigned>(__builtin_ctzll(others));
        const unsigned last = 63 - static_cast<unsigned>(__builtin_clzll(others));
        if (Search(start_, at + first))
            return true;
        // Only the runs between the first and the last other byte lie inside the chunk.
        starts &= ((uint64_t{1} << last) - 1) & ~((uint64_t{2} << first) - 1);
        while (starts != 0) {
            const unsigned from = static_cast<unsigned>(__builtin_ctzll(starts));
            const unsigned to = from + static_cast<unsigned>(__builtin_ctzll(others >> from));
            if (Search(at + from, at + to))
                return true;
            starts &= ~uint64_t{0} << to;
        }
        start_ = at + last + 1;
        return false;
    }

    // Searches the run that reaches the end of the memory.
    const uint8_t* Finish() {
        Search(start_, size_);
        return hit_;
    }

    const uint8_t* Hit() const { return hit_; }

private:
    // Searches the run [from, to); true when the search is over.
    bool Search(std::size_t from, std::size_t to) {
        if (to - from < length_)
            return false;
        searched_ += to - from + SearchCost;
        const bool thick = searched_ > from / 2 + 16 * SearchCost;
        if (thick)
            to = size_;
        hit_ = static_cast<const uint8_t*>(memmem(bytes_ + from, to - from, pattern_, length_));
        return thick || hit_ != nullptr;
    }

    const uint8_t* bytes_;
    std::size_t size_;
    const uint8_t* pattern_;
    std::size_t length_;
    // Where the run of values that reaches the places taken so far starts.
    std::size_t start_ = 0;
    // The cost of the runs searched so far.
    std::size_t searched_ = 0;
    const uint8_t* hit_ = nullptr;
};

// Takes N chunks from `at` on, given their other bytes; true when the search is over. Built
// into each build of the scan, so that the wide one finds the runs of several chunks at once in
// its wide registers (left to itself the compiler calls one plain copy from both).
template <std::size_t N>
[[gnu::always_inline]] inline bool
TakeChunks(Runs& runs, std::size_t at, const uint64_t (&others)[N], const RunShifts& shifts) {
    uint64_t starts[N];
    RunStarts(others, shifts, starts);
    for (std::size_t k = 0; k < N; ++k) {
        if (runs.Take(at + k * Chunk, others[k], starts[k]))
            return true;
    }
    return false;
}

ZUV_WIDE_VECTORS const uint8_t* ScanRuns(const uint8_t* bytes, std::size_t size,
                                         const uint8_t* pattern, std::size_t length) {
    const Values values = ValuesOf(pattern, length);
    const RunShifts shifts = RunShiftsFor(length);
    Runs runs(bytes, size, pattern, length);
    std::size_t at = 0;
    for (; at + ChunksPerStep * Chunk <= size; at += ChunksPerStep * Chunk) {
        uint64_t others[ChunksPerStep];
        for (std::size_t k = 0; k < ChunksPerStep; ++k)
            others[k] = OtherBits(bytes + at + k * Chunk, values);
        if (TakeChunks(runs, at, others, shifts))
            return runs.Hit();
    }
    for (; at < size; at += Chunk) {
        const uint64_t others[] = {at + Chunk <= size
                                       ? OtherBits(bytes + at, values)
                                       : OtherBitsOfTail(bytes + at, size - at, values)};
        if (TakeChunks(runs, at, others, shifts))
            return runs.Hit();
    }
    return runs.Finish();
}

} // namespace

bool HasFewValues(const uint8_t* pattern, std::size_t length) {
    uint8_t seen[MaxValues];
    return CollectValues(pattern, length, seen) <= MaxValues;
}

const uint8_t* FindPatternInRuns(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                                 std::size_t length) {
    return ScanRuns(bytes, size, pattern, length);
}

} // namespace zuv::ui

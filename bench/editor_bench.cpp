// The buffer editor's search over the whole 256 MiB buffer.
// - editor.search256m: a pattern the buffer does not hold, beside memmem over the same bytes.
// - editor.search256m.scan: a pattern placed at the buffer's end, beside one memchr pass
//   looking for that pattern's first byte, the limit of a scan of the memory.
// - editor.search256m.worst: the slowest of a table of searches made to defeat a filter on a
//   few of the pattern's bytes, beside one memchr pass over the buffer for a byte it does not
//   hold. The console shows each search's own time.
// - editor.search256m.vsmemmem: each search of the table beside memmem over the same bytes;
//   the figure is the lowest of these ratios.
// - editor.search256m.commonbytes: a pattern made only of the buffer's commonest byte, longer
//   than any run of it, where no choice of filter bytes helps; beside the same memchr pass.
// - editor.search256m.onebyte: a one-byte pattern, not in a buffer of zeros and at the end of
//   the varied bytes, each beside memchr for that byte over the same bytes; the figure is the
//   lower of the two ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "ui/bufferedit/TBufferEditForm.h"

namespace {

using zuv::TVirtBuffer;

constexpr uint32_t Size = TVirtBuffer::MaxSize;
// Never in the buffer: its bytes are all below 0x80.
constexpr uint8_t Pattern[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
// Written at the buffer's end; its first byte is nowhere else.
constexpr uint8_t EndPattern[] = {0xC3, 0x12, 0x34, 0x56, 0x78, 0x9A};
constexpr uint32_t EndPosition = Size - sizeof EndPattern;

// A buffer made once from a byte for each address, and touched in full so no run pays for
// first-touch faults.
template <class ByteAt> TVirtBuffer* MakeBuffer(ByteAt byteAt) {
    auto* buffer = new TVirtBuffer(Size);
    buffer->Clear(1);
    for (uint32_t a = 0; a < Size; ++a)
        buffer->WriteByte(a, byteAt(a));
    return buffer;
}

// Varied bytes below 0x80, with EndPattern at the end.
TVirtBuffer& Varied() {
    static TVirtBuffer* buffer = [] {
        uint32_t state = 12345;
        return MakeBuffer([&state](uint32_t a) {
            if (a >= EndPosition)
                return EndPattern[a - EndPosition];
            state = state * 1103515245u + 12345u;
            return static_cast<uint8_t>((state >> 16) & 0x7F);
        });
    }();
    return *buffer;
}

TVirtBuffer& Zeros() {
    static TVirtBuffer* buffer = MakeBuffer([](uint32_t) { return uint8_t{0}; });
    return *buffer;
}

// Zeros broken by a 01h every 64 bytes: runs of zeros everywhere, none longer than 63.
TVirtBuffer& BrokenZeros() {
    static TVirtBuffer* buffer =
        MakeBuffer([](uint32_t a) { return static_cast<uint8_t>(a % 64 == 63); });
    return *buffer;
}

// Zeros broken by a 01h every `period` bytes.
template <uint32_t period> TVirtBuffer& OnePer() {
    static TVirtBuffer* buffer =
        MakeBuffer([](uint32_t a) { return static_cast<uint8_t>(a % period == period - 1); });
    return *buffer;
}

constexpr uint8_t DeadBeef[] = {0xDE, 0xAD, 0xBE, 0xEF};

TVirtBuffer& DeadBeefs() {
    static TVirtBuffer* buffer = MakeBuffer([](uint32_t a) { return DeadBeef[a % 4]; });
    return *buffer;
}

TVirtBuffer& Random() {
    static TVirtBuffer* buffer = [] {
        std::mt19937 random(7);
        return MakeBuffer([&random](uint32_t) { return static_cast<uint8_t>(random()); });
    }();
    return *buffer;
}

// Searches the whole buffer from its start; gives false when the result is not the expected
// one (nothing, or the one place `expected`).
bool SearchWhole(TVirtBuffer& buffer, const std::vector<uint8_t>& pattern,
                 std::optional<uint32_t> expected) {
    zuv::VirtBuffer = &buffer;
    uint32_t position = 0;
    const bool found = zuv::ui::TBufferEditForm::FindPattern(
        position, Size - 1, static_cast<uint32_t>(pattern.size()), pattern.data());
    return found == expected.has_value() && (!found || position == *expected);
}

void Search(benchmark::State& state, const uint8_t* pattern, uint32_t length, bool expected) {
    TVirtBuffer& buffer = Varied();
    const std::vector<uint8_t> bytes(pattern, pattern + length);
    for (auto _ : state) {
        if (!SearchWhole(buffer, bytes, expected ? std::optional(EndPosition) : std::nullopt))
            state.SkipWithError("the search gave the wrong result");
    }
}

void SearchOurs(benchmark::State& state) {
    Search(state, Pattern, sizeof Pattern, false);
}

void SearchReference(benchmark::State& state) {
    const uint8_t* bytes = Varied().Data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes);
        const void* hit = memmem(bytes, Size, Pattern, sizeof Pattern);
        benchmark::DoNotOptimize(hit);
    }
}

void ScanOurs(benchmark::State& state) {
    Search(state, EndPattern, sizeof EndPattern, true);
}

void ScanReference(benchmark::State& state) {
    const uint8_t* bytes = Varied().Data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes); // else the pure call leaves the loop
        const void* hit = std::memchr(bytes, EndPattern[0], Size);
        if (hit != bytes + EndPosition)
            state.SkipWithError("memchr found the first byte elsewhere");
    }
}

// One search of the table: the buffer, the pattern, and where it is found, if anywhere.
struct HardCase {
    const char* name;
    TVirtBuffer& (*buffer)();
    std::vector<uint8_t> pattern;
    std::optional<uint32_t> expected;
};

// Four periods of OnePer<16>() from a 01h on, but for the last 01h, which is 00h: the pattern's
// first and last bytes are found together at every 01h.
std::vector<uint8_t> SlipOfOnePer16() {
    std::vector<uint8_t> pattern(64, 0);
    for (const std::size_t i : {0, 16, 32})
        pattern[i] = 1;
    return pattern;
}

// Four words of DeadBeefs() that lose a byte in the middle and double one further on, so that
// both ends keep in step with the buffer.
const std::vector<uint8_t> SlipOfDeadBeefs = {0xDE, 0xAD, 0xBE, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF,
                                              0xAD, 0xBE, 0xEF, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF};

const std::vector<HardCase>& HardCases() {
    static const std::vector<HardCase> cases = {
        {"zeros.00000002", Zeros, {0, 0, 0, 2, 0, 0, 0, 0}, std::nullopt},
        {"zeros.000200", Zeros, {0, 2, 0}, std::nullopt},
        {"zeros.ffx8", Zeros, std::vector<uint8_t>(8, 0xFF), std::nullopt},
        {"random.rare", Random, {0x5A, 0xC3, 0x0F, 0xF0, 0x96, 0x69, 0xA5, 0x3C}, std::nullopt},
        {"varied.absent", Varied, {Pattern, Pattern + sizeof Pattern}, std::nullopt},
        {"varied.atend", Varied, {EndPattern, EndPattern + sizeof EndPattern}, EndPosition},
        {"oneper16.slip", OnePer<16>, SlipOfOnePer16(), std::nullopt},
        {"oneper16.zeros16", OnePer<16>, std::vector<uint8_t>(16, 0), std::nullopt},
        {"oneper17.zeros17", OnePer<17>, std::vector<uint8_t>(17, 0), std::nullopt},
        {"deadbeef.slip", DeadBeefs, SlipOfDeadBeefs, std::nullopt},
        {"commonbytes", BrokenZeros, std::vector<uint8_t>(100, 0), std::nullopt},
    };
    return cases;
}

// Each iteration times every search of the table and counts as long as the slowest.
void WorstOurs(benchmark::State& state) {
    for (const HardCase& c : HardCases())
        c.buffer();
    std::vector<double> seconds(HardCases().size());
    for (auto _ : state) {
        double slowest = 0;
        for (size_t i = 0; i < HardCases().size(); ++i) {
            const HardCase& c = HardCases()[i];
            const auto begin = std::chrono::steady_clock::now();
            if (!SearchWhole(c.buffer(), c.pattern, c.expected))
                state.SkipWithError(c.name);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            seconds[i] += took.count();
            slowest = std::max(slowest, took.count());
        }
        state.SetIterationTime(slowest);
    }
    for (size_t i = 0; i < HardCases().size(); ++i)
        state.counters[HardCases()[i].name] =
            benchmark::Counter(seconds[i] * 1000, benchmark::Counter::kAvgIterations);
}

void CaseOurs(benchmark::State& state, const HardCase& c) {
    TVirtBuffer& buffer = c.buffer();
    for (auto _ : state) {
        if (!SearchWhole(buffer, c.pattern, c.expected))
            state.SkipWithError("the search gave the wrong result");
    }
}

void CaseMemmem(benchmark::State& state, const HardCase& c) {
    const uint8_t* bytes = c.buffer().Data();
    const uint8_t* expected = c.expected ? bytes + *c.expected : nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes);
        if (memmem(bytes, Size, c.pattern.data(), c.pattern.size()) != expected)
            state.SkipWithError("memmem gave another result");
    }
}

const std::vector<HardCase>& OneByteCases() {
    static const std::vector<HardCase> cases = {
        {"zeros.absent", Zeros, {0x02}, std::nullopt},
        {"varied.atend", Varied, {EndPattern[0]}, EndPosition},
    };
    return cases;
}

void CaseMemchr(benchmark::State& state, const HardCase& c) {
    const uint8_t* bytes = c.buffer().Data();
    const uint8_t* expected = c.expected ? bytes + *c.expected : nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes);
        if (std::memchr(bytes, c.pattern[0], Size) != expected)
            state.SkipWithError("memchr gave another result");
    }
}

// Our search and the reference for each case of the table, as "<figure>/ours/<case>" and
// "<figure>/reference/<case>".
void RegisterCases(const std::string& figure, const std::vector<HardCase>& cases,
                   void (*reference)(benchmark::State&, const HardCase&)) {
    for (const HardCase& c : cases) {
        benchmark::RegisterBenchmark((figure + "/ours/" + c.name).c_str(), CaseOurs, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((figure + "/reference/" + c.name).c_str(), reference, c)
            ->Unit(benchmark::kMillisecond);
    }
}

[[maybe_unused]] const bool registered = [] {
    RegisterCases("editor.search256m.vsmemmem", HardCases(), CaseMemmem);
    RegisterCases("editor.search256m.onebyte", OneByteCases(), CaseMemchr);
    return true;
}();

void CommonBytesOurs(benchmark::State& state) {
    TVirtBuffer& buffer = BrokenZeros();
    const std::vector<uint8_t> pattern(100, 0);
    for (auto _ : state) {
        if (!SearchWhole(buffer, pattern, std::nullopt))
            state.SkipWithError("the search gave the wrong result");
    }
}

// One memchr pass over the buffer for a byte it does not hold.
void MemchrPass(benchmark::State& state) {
    const uint8_t* bytes = Zeros().Data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes);
        const void* hit = std::memchr(bytes, 2, Size);
        if (hit != nullptr)
            state.SkipWithError("memchr found a byte the buffer does not hold");
    }
}

} // namespace

BENCHMARK(SearchOurs)->Name("editor.search256m/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchReference)->Name("editor.search256m/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOurs)->Name("editor.search256m.scan/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanReference)->Name("editor.search256m.scan/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(WorstOurs)
    ->Name("editor.search256m.worst/ours")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrPass)->Name("editor.search256m.worst/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(CommonBytesOurs)
    ->Name("editor.search256m.commonbytes/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrPass)
    ->Name("editor.search256m.commonbytes/reference")
    ->Unit(benchmark::kMillisecond);

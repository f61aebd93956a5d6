// The buffer editor's search over the whole 256 MiB buffer: for a pattern the buffer does not
// hold, beside memmem over the same bytes; and for a pattern placed at the buffer's end, beside
// one memchr pass looking for that pattern's first byte, the limit of a scan of the memory.
#include <benchmark/benchmark.h>

#include <cstring>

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

// Made once, with varied bytes, and touched in full so no run pays for first-touch faults.
TVirtBuffer& Buffer() {
    static TVirtBuffer* buffer = [] {
        auto* b = new TVirtBuffer(Size);
        uint32_t state = 12345;
        for (uint32_t a = 0; a < EndPosition; ++a) {
            state = state * 1103515245u + 12345u;
            b->WriteByte(a, static_cast<uint8_t>(state >> 16) & 0x7F);
        }
        for (uint32_t i = 0; i < sizeof EndPattern; ++i)
            b->WriteByte(EndPosition + i, EndPattern[i]);
        zuv::VirtBuffer = b;
        return b;
    }();
    return *buffer;
}

void Search(benchmark::State& state, const uint8_t* pattern, uint32_t length, bool expected) {
    Buffer();
    for (auto _ : state) {
        uint32_t position = 0;
        const bool found =
            zuv::ui::TBufferEditForm::FindPattern(position, Size - 1, length, pattern);
        if (found != expected || (found && position != EndPosition))
            state.SkipWithError("the search gave the wrong result");
    }
}

void SearchOurs(benchmark::State& state) {
    Search(state, Pattern, sizeof Pattern, false);
}

void SearchReference(benchmark::State& state) {
    const uint8_t* bytes = Buffer().Data();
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
    const uint8_t* bytes = Buffer().Data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes); // else the pure call leaves the loop
        const void* hit = std::memchr(bytes, EndPattern[0], Size);
        if (hit != bytes + EndPosition)
            state.SkipWithError("memchr found the first byte elsewhere");
    }
}

} // namespace

BENCHMARK(SearchOurs)->Name("editor.search256m/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchReference)->Name("editor.search256m/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOurs)->Name("editor.search256m.scan/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanReference)->Name("editor.search256m.scan/reference")->Unit(benchmark::kMillisecond);

// The buffer editor's search over the whole 256 MiB buffer for a pattern the buffer does not
// hold, beside memmem over the same bytes.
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

// Made once, with varied bytes, and touched in full so no run pays for first-touch faults.
TVirtBuffer& Buffer() {
    static TVirtBuffer* buffer = [] {
        auto* b = new TVirtBuffer(Size);
        uint32_t state = 12345;
        for (uint32_t a = 0; a < Size; ++a) {
            state = state * 1103515245u + 12345u;
            b->WriteByte(a, static_cast<uint8_t>(state >> 16) & 0x7F);
        }
        zuv::VirtBuffer = b;
        return b;
    }();
    return *buffer;
}

void SearchOurs(benchmark::State& state) {
    Buffer();
    for (auto _ : state) {
        uint32_t position = 0;
        const bool found =
            zuv::ui::TBufferEditForm::FindPattern(position, Size - 1, sizeof Pattern, Pattern);
        benchmark::DoNotOptimize(found);
    }
}

void SearchReference(benchmark::State& state) {
    const uint8_t* bytes = Buffer().Data();
    for (auto _ : state) {
        const void* hit = memmem(bytes, Size, Pattern, sizeof Pattern);
        benchmark::DoNotOptimize(hit);
    }
}

} // namespace

BENCHMARK(SearchOurs)->Name("editor.search256m/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchReference)->Name("editor.search256m/reference")->Unit(benchmark::kMillisecond);

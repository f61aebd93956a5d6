// The edit buffer's bulk operations and its byte write, each beside the plain operation on a
// plain array of the same size; and the clear that a load can take back, of a buffer full of
// bytes that must all be kept, beside the plain clear of the same range plus one memcpy of the
// range into fresh memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "framework/buffer/TBufferJournal.h"
#include "framework/buffer/TVirtBuffer.h"

namespace {

using zuv::TVirtBuffer;

// Each benchmark spans the whole buffer, and the plain array gets the same size so that both sides
// of a pair move the same number of bytes.
constexpr uint32_t Size = TVirtBuffer::MaxSize;
constexpr uint32_t Half = Size / 2;
// 16u << 20 is 16,777,216 writes per iteration, at addresses 0 up to that count; it must stay
// within Size, since the plain side indexes the array unchecked.
constexpr uint32_t WriteCount = 16u << 20;

// Both blocks are made once and touched in full, so no run pays for first-touch page faults.
TVirtBuffer& Buffer() {
    // The pointer is never freed and is shared by every benchmark here, so each one finds the
    // bytes the one before it left behind.
    static TVirtBuffer* buffer = [] {
        auto* b = new TVirtBuffer(Size);
        b->Clear(0x5A);
        return b;
    }();
    return *buffer;
}

uint8_t* Plain() {
    static uint8_t* plain = [] {
        auto* p = new uint8_t[Size];
        std::memset(p, 0x5A, Size);
        return p;
    }();
    return plain;
}

// The bytes a parser would hand over one at a time.
struct ByteSource {
    // Each new ByteSource starts from 12345, so every source gives the same sequence: the first
    // call makes state 3554416254 and returns bits 16 to 23 of it, 0xDC.
    uint32_t state = 12345;
    uint8_t Next() {
        state = state * 1103515245u + 12345u;
        return static_cast<uint8_t>(state >> 16);
    }
};

// Adds the bytes at 0, step, 2 * step and so on below count; with step 4 that is Size / 4 bytes,
// and the unsigned sum wraps modulo 2^32.
uint32_t PlainByteSum(const uint8_t* p, uint32_t count, uint32_t step) {
    uint32_t sum = 0;
    for (uint32_t a = 0; a < count; a += step)
        sum += p[a];
    return sum;
}

// Sums little-endian pairs, p[a] low and p[a + 1] high, so 5Ah, 5Ah adds 5A5Ah; the a + 1 < count
// test drops a last odd byte instead of reading past the end.
uint32_t PlainWordSum(const uint8_t* p, uint32_t count) {
    uint32_t sum = 0;
    for (uint32_t a = 0; a + 1 < count; a += 2)
        sum += p[a] | uint32_t{p[a + 1]} << 8;
    return sum;
}

void FillOurs(benchmark::State& state) {
    TVirtBuffer& buffer = Buffer();
    // Wraps from 255 to 0, so each iteration fills with a different value from the one before.
    uint8_t value = 0;
    // The range 0 to Size - 1 includes its last address, which matches memset's Size bytes.
    for (auto _ : state)
        buffer.Fill(0, Size - 1, ++value);
}

void FillReference(benchmark::State& state) {
    uint8_t* plain = Plain();
    uint8_t value = 0;
    for (auto _ : state) {
        std::memset(plain, ++value, Size);
        // Without these, the stores could be dropped, because nothing ever reads the plain array.
        benchmark::DoNotOptimize(plain);
        benchmark::ClobberMemory();
    }
}

void CopyOurs(benchmark::State& state) {
    TVirtBuffer& buffer = Buffer();
    // Copies the first half onto the second; the halves do not overlap, so memmove is a fair match
    // for it.
    for (auto _ : state)
        buffer.CopyBlock(0, Half - 1, Half);
}

void CopyReference(benchmark::State& state) {
    uint8_t* plain = Plain();
    for (auto _ : state) {
        std::memmove(plain + Half, plain, Half);
        benchmark::DoNotOptimize(plain);
        benchmark::ClobberMemory();
    }
}

// 8-bit words with one split, then with four.
void Checksum8Ours(benchmark::State& state) {
    TVirtBuffer& buffer = Buffer();
    for (auto _ : state) {
        // Two checksums per iteration, matched by the two sums of the plain side.
        benchmark::DoNotOptimize(buffer.InternalChecksum(8, 1, 0, Size - 1));
        benchmark::DoNotOptimize(buffer.InternalChecksum(8, 4, 0, Size - 1));
    }
}

void Checksum8Reference(benchmark::State& state) {
    const uint8_t* plain = Plain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainByteSum(plain, Size, 1));
        benchmark::DoNotOptimize(PlainByteSum(plain, Size, 4));
    }
}

// 16-bit words, then 12-bit words.
void Checksum16Ours(benchmark::State& state) {
    TVirtBuffer& buffer = Buffer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer.InternalChecksum(16, 1, 0, Size - 1));
        benchmark::DoNotOptimize(buffer.InternalChecksum(12, 1, 0, Size - 1));
    }
}

void Checksum16Reference(benchmark::State& state) {
    const uint8_t* plain = Plain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainWordSum(plain, Size));
        // The 16-bit sum is used for both calls, including the one that stands beside the 12-bit
        // checksum.
        benchmark::DoNotOptimize(PlainWordSum(plain, Size));
    }
}

void WriteByteOurs(benchmark::State& state) {
    TVirtBuffer& buffer = Buffer();
    for (auto _ : state) {
        // Made anew each iteration, so every iteration writes the same 16 Mi bytes.
        ByteSource source;
        for (uint32_t a = 0; a < WriteCount; ++a)
            buffer.WriteByte(a, source.Next());
        benchmark::ClobberMemory();
    }
}

void WriteByteReference(benchmark::State& state) {
    uint8_t* plain = Plain();
    for (auto _ : state) {
        ByteSource source;
        for (uint32_t a = 0; a < WriteCount; ++a)
            plain[a] = source.Next();
        benchmark::DoNotOptimize(plain);
        benchmark::ClobberMemory();
    }
}

// Bytes of all values in every page, which a clear must keep in full.
void PutMixedBytes(TVirtBuffer& buffer) {
    // A 1 MiB piece built once and freed at exit.
    static const std::unique_ptr<uint8_t[]> piece = [] {
        auto bytes = std::make_unique<uint8_t[]>(1u << 20);
        ByteSource source;
        for (uint32_t i = 0; i < (1u << 20); ++i)
            bytes[i] = source.Next();
        return bytes;
    }();
    // The buffer is covered exactly only while Size is a multiple of 1 MiB; otherwise the last
    // PutBlock runs past the end.
    for (uint32_t at = 0; at < Size; at += 1u << 20)
        buffer.PutBlock(at, piece.get(), 1u << 20);
}

void ReversibleClearOurs(benchmark::State& state) {
    TVirtBuffer& buffer = Buffer();
    uint8_t value = 0;
    for (auto _ : state) {
        // The refill is left out of the timing, so each timed clear starts from mixed bytes rather
        // than from the single value of the last fill.
        state.PauseTiming();
        PutMixedBytes(buffer);
        state.ResumeTiming();
        // The journal lives from before the fill until the iteration ends, so both building and
        // destroying it are timed.
        const zuv::TBufferJournal journal(buffer);
        buffer.Fill(0, Size - 1, ++value);
        benchmark::ClobberMemory();
    }
}

void ReversibleClearReference(benchmark::State& state) {
    TVirtBuffer& buffer = Buffer();
    uint8_t value = 0;
    for (auto _ : state) {
        // The memory is left uninitialised, so the memcpy is the first touch of fresh pages, and
        // allocating and freeing them are timed too; this side does not refill mixed bytes first.
        const auto kept = std::make_unique_for_overwrite<uint8_t[]>(Size);
        std::memcpy(kept.get(), buffer.Data(), Size);
        benchmark::DoNotOptimize(kept.get());
        buffer.Fill(0, Size - 1, ++value);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(FillOurs)->Name("buffer.fill/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(FillReference)->Name("buffer.fill/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOurs)->Name("buffer.copy/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyReference)->Name("buffer.copy/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(Checksum8Ours)->Name("buffer.checksum8/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Checksum8Reference)->Name("buffer.checksum8/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(Checksum16Ours)->Name("buffer.checksum16/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Checksum16Reference)->Name("buffer.checksum16/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(WriteByteOurs)->Name("buffer.writebyte/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(WriteByteReference)->Name("buffer.writebyte/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(ReversibleClearOurs)
    ->Name("buffer.reversibleclear256m/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReversibleClearReference)
    ->Name("buffer.reversibleclear256m/reference")
    ->Unit(benchmark::kMillisecond);

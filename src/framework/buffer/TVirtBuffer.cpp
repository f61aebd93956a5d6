#include "framework/buffer/TVirtBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/buffer/TBufferJournal.h"
#include "framework/buffer/TDevGeometry.h"
#include "framework/devices/ActiveDevice.h"
#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"

namespace zuv {

namespace {

uint32_t LoadByte(const uint8_t* p) {
    return p[0];
}
uint32_t LoadWord(const uint8_t* p) {
    return p[0] | uint32_t{p[1]} << 8;
}

using LoadFn = uint32_t (*)(const uint8_t*);

// Sums count masked units, stride bytes apart.
template <LoadFn Load>
uint32_t SumUnits(const uint8_t* p, size_t count, size_t stride, uint32_t mask) {
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += Load(p + i * stride) & mask;
    return sum;
}

// The same with a stride fixed at compile time, which the compiler vectorises.
template <LoadFn Load, size_t Stride>
uint32_t SumFixedUnits(const uint8_t* p, size_t count, uint32_t mask) {
    return SumUnits<Load>(p, count, Stride, mask);
}

// The step is the geometry's number of splits, 1 to 8: each has its own fixed-stride loop.
template <LoadFn Load, size_t UnitBytes>
uint32_t SumSteps(const uint8_t* p, size_t count, uint32_t step, uint32_t mask) {
    switch (step) {
    case 1:
        return SumFixedUnits<Load, UnitBytes>(p, count, mask);
    case 2:
        return SumFixedUnits<Load, UnitBytes * 2>(p, count, mask);
    case 3:
        return SumFixedUnits<Load, UnitBytes * 3>(p, count, mask);
    case 4:
        return SumFixedUnits<Load, UnitBytes * 4>(p, count, mask);
    case 5:
        return SumFixedUnits<Load, UnitBytes * 5>(p, count, mask);
    case 6:
        return SumFixedUnits<Load, UnitBytes * 6>(p, count, mask);
    case 7:
        return SumFixedUnits<Load, UnitBytes * 7>(p, count, mask);
    case 8:
        return SumFixedUnits<Load, UnitBytes * 8>(p, count, mask);
    default:
        return SumUnits<Load>(p, count, UnitBytes * step, mask);
    }
}

// Byte widths 1..7 keep the high bits: 0x80 shifted right arithmetically by 7 - bits.
uint32_t ByteMask(int32_t wordBits) {
    return wordBits == 8 ? 0xFF : static_cast<uint8_t>(int8_t{-128} >> (7 - wordBits));
}

// Word widths 9..15 mask the running sum with 0x8000 shifted right arithmetically by
// 15 - bits and widened with its sign. The mask only clears low bits and the sum starts at 0,
// so masking every word gives the same sum.
uint32_t WordMask(int32_t wordBits) {
    return wordBits == 16 ? 0xFFFF
                          : static_cast<uint32_t>(int32_t{int16_t{-32768}} >> (15 - wordBits));
}

} // namespace

TVirtBuffer::TVirtBuffer(uint32_t size) {
    if (size > MaxSize)
        throw EZuvError("Buffer size to large.  You may only allocate TVirtBuffers as large as " +
                        std::to_string(MaxSize) + " bytes.");
    // calloc hands out the block already cleared to 0.
    data_.reset(static_cast<uint8_t*>(std::calloc(std::max(size, 1u), 1)));
    if (!data_)
        throw EZuvError("Unable to allocate memory for TVirtBuffer!");
    size_ = size;
}

// The block never grows past MaxSize: a stray address would otherwise take it towards 4 GiB.
void TVirtBuffer::Grow(uint64_t address) {
    if (address >= MaxSize)
        throw EZuvError("Unable to reallocate buffer.");
    const uint64_t steps = (address + 1 - size_ + GrowthStep - 1) / GrowthStep;
    const uint32_t newSize =
        static_cast<uint32_t>(std::min<uint64_t>(size_ + steps * GrowthStep, MaxSize));
    auto* grown = static_cast<uint8_t*>(std::realloc(data_.get(), newSize));
    if (!grown)
        throw EZuvError("Unable to reallocate buffer.");
    (void)data_.release();
    data_.reset(grown);
    std::memset(grown + size_, 0, newSize - size_);
    size_ = newSize;
    UpdatePlainWrites();
}

void TVirtBuffer::WriteByteChecked(uint32_t address, uint8_t value) {
    if ((windowOn_ && (address < windowStart_ || address > windowEnd_)) ||
        (loading_ && address >= MaxSize)) {
        dropped_.Add(address, 1);
        return;
    }
    if (loading_ && lost_.Count > 0) {
        lost_.Add(address, 1);
        return;
    }
    if (address >= size_)
        Grow(address);
    Journal(address, address);
    uint8_t& byte = data_.get()[address];
    // Tested before it is stored: once clear, the flag is only read, never written again.
    if (nothingLoaded_ && byte != value) {
        nothingLoaded_ = false;
        UpdatePlainWrites();
    }
    byte = value;
}

void TVirtBuffer::TWriteTally::Add(uint32_t first, uint64_t count) {
    const auto last = static_cast<uint32_t>(std::min<uint64_t>(first + count - 1, UINT32_MAX));
    First = Count == 0 ? first : std::min(First, first);
    Last = Count == 0 ? last : std::max(Last, last);
    Count += count;
}

void TVirtBuffer::BeginLoad() {
    dropped_ = {};
    lost_ = {};
    lostReason_.clear();
    loading_ = true;
}

void TVirtBuffer::LoseWrites(uint32_t address, uint64_t count, const std::string& reason) noexcept {
    if (!loading_ || count == 0)
        return;
    if (lost_.Count == 0) {
        try {
            lostReason_ = reason;
        } catch (...) {
            // No room for the text: the count still tells.
        }
    }
    lost_.Add(address, count);
}

void TVirtBuffer::UpdatePlainWrites() {
    uint64_t first = 0;
    uint64_t end = size_;
    if (windowOn_) {
        first = windowStart_;
        end = std::min<uint64_t>(end, uint64_t{windowEnd_} + 1);
    }
    if (journal_) {
        first = std::max(first, journal_->KeptFirst());
        end = std::min(end, journal_->KeptEnd());
    }
    const bool plain = !nothingLoaded_ && first < end;
    plainFirst_ = plain ? static_cast<uint32_t>(first) : 0;
    plainCount_ = plain ? static_cast<uint32_t>(end - first) : 0;
}

void TVirtBuffer::SetJournal(TBufferJournal* journal) {
    journal_ = journal;
    UpdatePlainWrites();
}

void TVirtBuffer::Journal(uint32_t first, uint32_t last) {
    if (!journal_)
        return;
    journal_->Keep(first, last);
    UpdatePlainWrites();
}

void TVirtBuffer::RestoreNothingLoaded(bool nothingLoaded) {
    nothingLoaded_ = nothingLoaded;
    UpdatePlainWrites();
}

template <class Change> void TVirtBuffer::WithChecksumPaused(Change change) {
    const bool saved = autoChecksum_;
    autoChecksum_ = false;
    change();
    SetAutoChecksum(saved);
}

void TVirtBuffer::Fill(uint32_t start, uint32_t end, uint8_t value) {
    if (size_ == 0)
        return;
    end = std::min(end, size_ - 1);
    if (start >= end)
        return;
    if (windowOn_) {
        start = std::max(start, windowStart_);
        end = std::min(end, windowEnd_);
    }
    WithChecksumPaused([&] {
        if (start > end)
            return;
        Journal(start, end);
        uint8_t* first = data_.get() + start;
        uint8_t* last = data_.get() + end + 1;
        if (nothingLoaded_)
            RestoreNothingLoaded(
                std::all_of(first, last, [value](uint8_t b) { return b == value; }));
        std::memset(first, value, last - first);
    });
}

void TVirtBuffer::CopyBlock(uint32_t start, uint32_t end, uint32_t destination) {
    if (start == destination || start >= end || end >= size_ ||
        uint64_t{destination} + (end - start) >= size_)
        return;
    Journal(destination, destination + (end - start));
    WithChecksumPaused(
        [&] { std::memmove(data_.get() + destination, data_.get() + start, end - start + 1); });
}

void TVirtBuffer::PutBlock(uint32_t start, const uint8_t* bytes, uint32_t count) {
    if (uint64_t{start} + count > size_)
        return;
    std::memcpy(data_.get() + start, bytes, count);
}

void TVirtBuffer::SetWriteWindow(uint32_t start, uint32_t end) {
    if (start >= end) {
        ClearWriteWindow();
        return;
    }
    windowStart_ = start;
    windowEnd_ = end;
    windowOn_ = true;
    UpdatePlainWrites();
}

void TVirtBuffer::ClearWriteWindow() {
    windowOn_ = false;
    UpdatePlainWrites();
}

// The checksum runs before the flag is stored: when it fails, the flag stays off and later
// bulk changes do not fail on it again.
void TVirtBuffer::SetAutoChecksum(bool on) {
    if (on && !autoChecksum_)
        UpdateChecksum();
    autoChecksum_ = on;
}

void TVirtBuffer::UpdateChecksum() {
    if (ActiveHasBufferChecksum()) {
        AddLogLine("Calling Device DLL to perform buffer checksum", LogDebug);
        const std::optional<int32_t> checksum = ActiveBufferChecksum(*this);
        if (!checksum)
            AddLogLine("The device library delivered no buffer checksum", LogWarning);
        SetChecksum(checksum);
    } else {
        AddLogLine("Performing internal buffer checksum", LogDebug);
        SetChecksum(InternalChecksum());
    }
}

void TVirtBuffer::SetChecksum(std::optional<int32_t> checksum) {
    checksum_ = checksum;
    if (!notificationSuppressed_ && onChange_)
        onChange_(checksum);
}

int32_t TVirtBuffer::InternalChecksum() {
    if (const TDevGeometry* geometry = ActiveGeometry())
        return InternalChecksum(geometry->WordBits(), geometry->Splits(),
                                geometry->FirstBufferByte(), geometry->LastBufferByte());
    return InternalChecksum(8, 1, 0, int64_t{size_} - 1);
}

int32_t TVirtBuffer::InternalChecksum(int32_t wordBits, uint32_t step, int64_t first,
                                      int64_t last) {
    if (wordBits < MinWordBits || wordBits > MaxWordBits)
        throw EZuvError("TVirtBuffer: Unknown checksum type!");
    if (first > last)
        return 0;
    // Reading the last byte grows the block as a byte read would; an address below 0 is a
    // stray one and fails the same way as one past the limit.
    if (first < 0 || last >= size_)
        Grow(first < 0 ? MaxSize : static_cast<uint64_t>(last));
    step = std::max(step, 1u); // the geometry keeps its splits at 1 or more
    const uint8_t* p = data_.get() + first;
    const uint64_t span = static_cast<uint64_t>(last - first);
    if (wordBits <= 8) {
        const size_t count = span / step + 1;
        const uint32_t mask = ByteMask(wordBits);
        return static_cast<int32_t>(SumSteps<LoadByte, 1>(p, count, step, mask));
    }
    // Words start below last: the word at last - 1 already covers last.
    if (span == 0)
        return 0;
    const size_t count = (span - 1) / (2 * uint64_t{step}) + 1;
    const uint32_t mask = WordMask(wordBits);
    return static_cast<int32_t>(SumSteps<LoadWord, 2>(p, count, step, mask));
}

} // namespace zuv

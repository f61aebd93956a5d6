/*
 * Records the buffer bytes a load is about to overwrite, one 4096-byte page at a time, and writes
 * them all back on Restore. Keep tests one bit per page in kept_. KeepPage reads a page's bytes
 * through the getByte callback and hands them to AddRun. AddRun stores them as a run that holds
 * either one value for the whole run or bytes appended to literals_. Adjoining runs with the same
 * value merge, so a uniform range costs one run.
 */
#include "filetype/load/TUndoJournal.h"

#include <algorithm>

namespace zuv::filetype {

// The bitmap has one uint64_t for every 64 pages: for first 0 and last 0x1FFFFF there are 511 / 64
// + 1 = 8 words, which cover 512 pages. When last is below first, the bitmap is empty.
TUndoJournal::TUndoJournal(GetBufferByteFn getByte, uint32_t first, uint32_t last)
    : getByte_(getByte), first_(first), last_(last),
      kept_(last < first ? 0 : ((uint64_t{last} - first) / PageSize) / 64 + 1) {}

void TUndoJournal::KeepPage(uint64_t page) {
    kept_[page / 64] |= uint64_t{1} << (page % 64);
    const auto from = static_cast<uint32_t>(first_ + page * PageSize);
    // The last page may be short: with first 0 and last 5000, page 1 starts at 4096 and holds
    // min(4096, 5000 - 4096 + 1) = 905 bytes.
    const auto length =
        static_cast<uint32_t>(std::min<uint64_t>(PageSize, uint64_t{last_} - from + 1));
    uint8_t bytes[PageSize];
    for (uint32_t i = 0; i < length; ++i)
        bytes[i] = getByte_(static_cast<int32_t>(from + i));
    AddRun(from, bytes, length);
}

void TUndoJournal::AddRun(uint32_t address, const uint8_t* bytes, uint32_t length) {
    const bool uniform =
        std::all_of(bytes, bytes + length, [&](uint8_t b) { return b == bytes[0]; });
    // Mixed is -1, so it cannot clash with a byte value 0..255 held in the int16_t.
    const int16_t value = uniform ? bytes[0] : Mixed;
    if (!runs_.empty()) {
        TRun& last = runs_.back();
        // A Mixed run can grow only while its literals end at the end of literals_, so that the
        // appended bytes follow on from them.
        if (last.address + uint64_t{last.length} == address && last.value == value &&
            (value != Mixed || last.literal + last.length == literals_.size())) {
            last.length += length;
            if (value == Mixed)
                literals_.insert(literals_.end(), bytes, bytes + length);
            return;
        }
    }
    runs_.push_back({address, length, value, literals_.size()});
    if (value == Mixed)
        literals_.insert(literals_.end(), bytes, bytes + length);
}

void TUndoJournal::Restore(PutBufferByteFn putByte) const {
    for (const TRun& run : runs_) {
        for (uint32_t i = 0; i < run.length; ++i) {
            const uint8_t byte =
                run.value == Mixed ? literals_[run.literal + i] : static_cast<uint8_t>(run.value);
            putByte(static_cast<int32_t>(run.address + i), byte);
        }
    }
}

} // namespace zuv::filetype

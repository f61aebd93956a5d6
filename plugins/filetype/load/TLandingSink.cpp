/*
 * Writes the part of each data record that falls in the placed window into the buffer through the
 * put function, after the journal keeps what those bytes will overwrite. With conflict watching
 * on, a bitmap with one bit for each placed file address records what was written. Before each
 * write, every byte whose bit is set is compared with what the buffer now holds there, and a
 * difference raises TConflictFound.
 */
#include "filetype/load/TLandingSink.h"

#include <algorithm>

namespace zuv::filetype {

namespace {

// The interface takes a call for every byte. Four calls to a turn of the loop spare most of
// the loop's own branches, of which the calls and returns leave the processor few to spare.
void PutBytes(PutBufferByteFn putByte, uint32_t first, const uint8_t* bytes, uint64_t count) {
    const auto address = [first](uint64_t i) { return static_cast<int32_t>(first + i); };
    uint64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        putByte(address(i), bytes[i]);
        putByte(address(i + 1), bytes[i + 1]);
        putByte(address(i + 2), bytes[i + 2]);
        putByte(address(i + 3), bytes[i + 3]);
    }
    for (; i < count; ++i)
        putByte(address(i), bytes[i]);
}

} // namespace

TLandingSink::TLandingSink(const TTransferRange& range, const TFileWindow& placed,
                           PutBufferByteFn putByte, GetBufferByteFn getByte, TUndoJournal* journal,
                           bool watchConflicts)
    : range_(range), placed_(placed), putByte_(putByte), getByte_(getByte), journal_(journal),
      written_(watchConflicts ? placed.Length() / 64 + 1 : 0) {}

void TLandingSink::Data(std::size_t, uint32_t address, const uint8_t* data, std::size_t length) {
    if (length == 0)
        return;
    // The record is clipped to the placed window. For example, a record at F0h of 32 bytes, with
    // the window starting at 100h, keeps 100h..10Fh, which is 16 bytes.
    const uint64_t from = std::max<uint64_t>(address, placed_.first);
    const uint64_t to = std::min<uint64_t>(uint64_t{address} + length - 1, placed_.last);
    if (placed_.Empty() || from > to)
        return;
    const uint8_t* const bytes = data + (from - address);
    const uint64_t count = to - from + 1;
    const uint32_t first = range_.BufferAddress(from);
    // The comparison comes before the journal and the writes, so a conflicting record leaves the
    // buffer as it was.
    if (!written_.empty())
        RequireAgreement(from, first, bytes, count);
    if (journal_)
        journal_->Keep(first, count);
    PutBytes(putByte_, first, bytes, count);
    if (!written_.empty())
        Mark(from, first, bytes, count);
}

void TLandingSink::RequireAgreement(uint64_t fileAddress, uint32_t bufferAddress,
                                    const uint8_t* data, uint64_t count) const {
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t bit = fileAddress + i - placed_.first;
        if ((written_[bit / 64] >> (bit % 64) & 1) &&
            getByte_(static_cast<int32_t>(bufferAddress + i)) != data[i])
            throw TConflictFound{static_cast<uint32_t>(fileAddress + i)};
    }
}

void TLandingSink::Mark(uint64_t fileAddress, uint32_t bufferAddress, const uint8_t* data,
                        uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        // A write the buffer's window dropped is not compared later.
        if (getByte_(static_cast<int32_t>(bufferAddress + i)) != data[i])
            continue;
        const uint64_t bit = fileAddress + i - placed_.first;
        written_[bit / 64] |= uint64_t{1} << (bit % 64);
    }
}

} // namespace zuv::filetype

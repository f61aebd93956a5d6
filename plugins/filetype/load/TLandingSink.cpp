#include "filetype/load/TLandingSink.h"

#include <algorithm>

namespace zuv::filetype {

TLandingSink::TLandingSink(const TTransferRange& range, const TFileWindow& placed,
                           PutBufferByteFn putByte, GetBufferByteFn getByte, TUndoJournal* journal,
                           bool watchConflicts)
    : range_(range), placed_(placed), putByte_(putByte), getByte_(getByte), journal_(journal),
      written_(watchConflicts ? placed.Length() / 64 + 1 : 0) {}

void TLandingSink::Data(std::size_t, uint32_t address, const uint8_t* data, std::size_t length) {
    if (length == 0)
        return;
    const uint64_t from = std::max<uint64_t>(address, placed_.first);
    const uint64_t to = std::min<uint64_t>(uint64_t{address} + length - 1, placed_.last);
    if (placed_.Empty() || from > to)
        return;
    const uint8_t* const bytes = data + (from - address);
    const uint64_t count = to - from + 1;
    const uint32_t first = range_.BufferAddress(from);
    if (!written_.empty())
        RequireAgreement(from, first, bytes, count);
    if (journal_)
        journal_->Keep(first, count);
    // Copied out of the members: for all the compiler knows the callback changes them.
    const PutBufferByteFn putByte = putByte_;
    for (uint64_t i = 0; i < count; ++i)
        putByte(static_cast<int32_t>(first + i), bytes[i]);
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

#pragma once
// Puts the placed bytes of every data record into the buffer,
// keeping what they overwrite in the journal first. When the file may give an address twice,
// it marks the bytes it wrote and stops at the first address given another value.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "filetype/TTransferRange.h"
#include "filetype/load/TRecordSink.h"
#include "filetype/load/TUndoJournal.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::filetype {

// Raised by the landing at the file address that is given two different values.
struct TConflictFound {
    uint32_t address;
};

class TLandingSink : public TRecordSink {
public:
    // `placed` as the survey found it, which the range has accepted; a journal unless nothing
    // can fail while landing; `watchConflicts` when the data did not come in ascending order.
    TLandingSink(const TTransferRange& range, const TFileWindow& placed, PutBufferByteFn putByte,
                 GetBufferByteFn getByte, TUndoJournal* journal, bool watchConflicts);

    void Data(std::size_t line, uint32_t address, const uint8_t* data, std::size_t length) override;

private:
    // Raises TConflictFound where a byte written before differs from `data`.
    void RequireAgreement(uint64_t fileAddress, uint32_t bufferAddress, const uint8_t* data,
                          uint64_t count) const;
    void Mark(uint64_t fileAddress, uint32_t bufferAddress, const uint8_t* data, uint64_t count);

    const TTransferRange& range_;
    TFileWindow placed_;
    PutBufferByteFn putByte_;
    GetBufferByteFn getByte_;
    TUndoJournal* journal_;
    std::vector<uint64_t> written_; // one bit a placed file address, when watching
};

} // namespace zuv::filetype

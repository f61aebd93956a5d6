#pragma once
// The four range values of a load or save and the rules that tie file addresses to buffer
// addresses. Loading puts every file address a with file start <= a <= file end at buffer
// address buffer start + (a - file start), dropping what lands past buffer end. Saving writes
// buffer start..buffer end as the file addresses from file start on.
#include <cstdint>
#include <string>

#include "filetype/TFileWindow.h"
#include "filetype/save/TBufferSource.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::filetype {

inline constexpr uint64_t MaxFileAddress = 0xFFFFFFFF;
// The edit buffer grows no further than this; a request past it is refused before any byte
// moves, so that a refused request changes nothing.
inline constexpr uint64_t BufferLimit = 0x10000000;

// Raises when `count` bytes from `address` on run past file address FFFFFFFFh.
void RequireFileAddresses(uint32_t address, uint64_t count);

class TTransferRange {
public:
    // The values as the program passes them; they are addresses, read unsigned.
    TTransferRange(int32_t fileStart, int32_t fileEnd, int32_t bufferStart, int32_t bufferEnd);

    // The file addresses a load places: from file start to file end or to what lands at buffer
    // end, whichever comes first.
    TFileWindow Wanted() const;
    uint32_t BufferAddress(uint64_t fileAddress) const {
        return static_cast<uint32_t>(bufferStart_ + (fileAddress - fileStart_));
    }
    // Raises, before any byte moves, when a file whose data spans the file addresses `data`,
    // and of that `placed` within Wanted(), lands nothing or lands past the buffer's limit.
    void RequireLanding(const TFileWindow& data, const TFileWindow& placed) const;
    // The bytes of buffer start..buffer end, read as a writer asks for them.
    TBufferSource Saved(GetBufferByteFn getByte) const;

    uint32_t FileStart() const { return fileStart_; }

private:
    // False when the file range or the buffer range ends below its start.
    bool PlacesAny() const;
    // The last file address that still lands at or below buffer end.
    uint64_t LastPlaced() const;
    std::string Describe() const;
    // Why none of the data lands in the buffer, and where the data lies.
    std::string DescribeMiss(const TFileWindow& data) const;

    uint32_t fileStart_;
    uint32_t fileEnd_;
    uint32_t bufferStart_;
    uint32_t bufferEnd_;
};

} // namespace zuv::filetype

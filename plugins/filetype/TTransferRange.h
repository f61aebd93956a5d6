#pragma once
// The four range values of a load or save and the rules that tie file addresses to buffer
// addresses. Loading puts every file address a with file start <= a <= file end at buffer
// address buffer start + (a - file start), dropping what lands past buffer end. Saving writes
// buffer start..buffer end as the file addresses from file start on.
#include <cstdint>
#include <string>
#include <vector>

#include "filetype/TDataImage.h"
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

    // Writes the image's bytes that the rules place into the buffer, lowest file address of
    // each run first. Raises, having written nothing, when none is placed, saying where the
    // file's data lies.
    void Load(const TDataImage& image, PutBufferByteFn putByte) const;
    // The bytes of buffer start..buffer end.
    std::vector<uint8_t> Gather(GetBufferByteFn getByte) const;

    uint32_t FileStart() const { return fileStart_; }

private:
    struct Piece {
        uint32_t bufferAddress;
        const uint8_t* bytes;
        uint64_t count;
    };
    // False when the file range or the buffer range ends below its start.
    bool PlacesAny() const;
    // The last file address that still lands at or below buffer end.
    uint64_t LastPlaced() const;
    std::vector<Piece> Place(const TDataImage& image) const;
    std::string Describe() const;
    // Why none of the image's data lands in the buffer, and where the data lies.
    std::string DescribeMiss(const TDataImage& image) const;

    uint32_t fileStart_;
    uint32_t fileEnd_;
    uint32_t bufferStart_;
    uint32_t bufferEnd_;
};

} // namespace zuv::filetype

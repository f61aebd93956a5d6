#include "filetype/TTransferRange.h"

#include <algorithm>
#include <string>

#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

void RequireFileAddresses(uint32_t address, uint64_t count) {
    if (count > 0 && address + count - 1 > MaxFileAddress)
        throw TFileTypeError("the data would run past file address " + HexValue(MaxFileAddress, 8));
}

TTransferRange::TTransferRange(int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
                               int32_t bufferEnd)
    : fileStart_(static_cast<uint32_t>(fileStart)), fileEnd_(static_cast<uint32_t>(fileEnd)),
      bufferStart_(static_cast<uint32_t>(bufferStart)),
      bufferEnd_(static_cast<uint32_t>(bufferEnd)) {}

bool TTransferRange::PlacesAny() const {
    return fileEnd_ >= fileStart_ && bufferEnd_ >= bufferStart_;
}

uint64_t TTransferRange::LastPlaced() const {
    return std::min<uint64_t>(fileEnd_, uint64_t{fileStart_} + (bufferEnd_ - bufferStart_));
}

std::vector<TTransferRange::Piece> TTransferRange::Place(const TDataImage& image) const {
    std::vector<Piece> pieces;
    if (!PlacesAny())
        return pieces;
    const uint64_t last = LastPlaced();
    for (const TSegment& segment : image.Segments()) {
        const uint64_t from = std::max<uint64_t>(segment.address, fileStart_);
        const uint64_t to = std::min<uint64_t>(segment.address + segment.length - 1, last);
        if (from > to)
            continue;
        pieces.push_back({static_cast<uint32_t>(bufferStart_ + (from - fileStart_)),
                          image.Bytes(segment) + (from - segment.address), to - from + 1});
    }
    return pieces;
}

std::string TTransferRange::Describe() const {
    return "file range " + HexValue(fileStart_, 8) + " to " + HexValue(fileEnd_, 8) +
           ", buffer range " + HexValue(bufferStart_, 8) + " to " + HexValue(bufferEnd_, 8);
}

std::string TTransferRange::DescribeMiss(const TDataImage& image) const {
    if (image.Segments().empty())
        return "the file holds no data";
    uint64_t lowest = MaxFileAddress;
    uint64_t highest = 0;
    for (const TSegment& segment : image.Segments()) {
        lowest = std::min<uint64_t>(lowest, segment.address);
        highest = std::max<uint64_t>(highest, segment.address + segment.length - 1);
    }
    const std::string taken = PlacesAny() ? "file addresses " + HexValue(fileStart_, 8) + " to " +
                                                HexValue(LastPlaced(), 8)
                                          : "no file address";
    return "the file's data lies outside the buffer: it is at file addresses " +
           HexValue(lowest, 8) + " to " + HexValue(highest, 8) + ", while " + Describe() +
           " takes " + taken + "; set the file start to place it";
}

void TTransferRange::Load(const TDataImage& image, PutBufferByteFn putByte) const {
    const std::vector<Piece> pieces = Place(image);
    if (pieces.empty())
        throw TFileTypeError(DescribeMiss(image));
    uint64_t highest = 0;
    for (const Piece& piece : pieces)
        highest = std::max(highest, piece.bufferAddress + piece.count - 1);
    if (highest >= BufferLimit)
        throw TFileTypeError("the data would reach buffer address " + HexValue(highest, 8) +
                             ", past the buffer's limit of " + HexValue(BufferLimit - 1, 8));
    for (const Piece& piece : pieces) {
        // Copied out of the piece: for all the compiler knows the callback changes it, and the
        // fields would be read again for every byte.
        const uint8_t* const bytes = piece.bytes;
        const uint32_t address = piece.bufferAddress;
        const uint64_t count = piece.count;
        for (uint64_t i = 0; i < count; ++i)
            putByte(static_cast<int32_t>(address + i), bytes[i]);
    }
}

std::vector<uint8_t> TTransferRange::Gather(GetBufferByteFn getByte) const {
    if (bufferEnd_ < bufferStart_)
        throw TFileTypeError("the buffer range ends below its start: " + Describe());
    if (bufferEnd_ >= BufferLimit)
        throw TFileTypeError("the buffer range reaches past the buffer's limit of " +
                             HexValue(BufferLimit - 1, 8));
    const uint64_t count = uint64_t{bufferEnd_} - bufferStart_ + 1;
    RequireFileAddresses(fileStart_, count);
    std::vector<uint8_t> bytes(count);
    for (uint64_t i = 0; i < count; ++i)
        bytes[i] = getByte(static_cast<int32_t>(bufferStart_ + i));
    return bytes;
}

} // namespace zuv::filetype

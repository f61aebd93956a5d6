/*
 * Turns the program's four signed range values into unsigned addresses. From them it derives the
 * file window a load places and the buffer address of each file address. It also makes the checks
 * that refuse a load or save before any byte moves, with messages that give every address in eight
 * hex digits.
 */
#include "filetype/TTransferRange.h"

#include <algorithm>
#include <string>

#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

void RequireFileAddresses(uint32_t address, uint64_t count) {
    // The end is computed in 64 bits: address FFFFFF00h with 100h bytes ends at FFFFFFFFh and
    // passes, while 101h bytes is refused.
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
    // File range 100h..1FFh with buffer 0..7Fh gives min(1FFh, 100h + 7Fh) = 17Fh.
    return std::min<uint64_t>(fileEnd_, uint64_t{fileStart_} + (bufferEnd_ - bufferStart_));
}

TFileWindow TTransferRange::Wanted() const {
    if (!PlacesAny())
        return {};
    return {fileStart_, LastPlaced()};
}

std::string TTransferRange::Describe() const {
    return "file range " + HexValue(fileStart_, 8) + " to " + HexValue(fileEnd_, 8) +
           ", buffer range " + HexValue(bufferStart_, 8) + " to " + HexValue(bufferEnd_, 8);
}

std::string TTransferRange::DescribeMiss(const TFileWindow& data) const {
    if (data.Empty())
        return "the file holds no data";
    const std::string taken = PlacesAny() ? "file addresses " + HexValue(fileStart_, 8) + " to " +
                                                HexValue(LastPlaced(), 8)
                                          : "no file address";
    return "the file's data lies outside the buffer: it is at file addresses " +
           HexValue(data.first, 8) + " to " + HexValue(data.last, 8) + ", while " + Describe() +
           " takes " + taken + "; set the file start to place it";
}

void TTransferRange::RequireLanding(const TFileWindow& data, const TFileWindow& placed) const {
    if (placed.Empty())
        throw TFileTypeError(DescribeMiss(data));
    // Placed lies within Wanted, so placed.last is at least the file start. Buffer start FFFFF00h
    // with placed.last 100h above the file start gives 10000000h, which is refused.
    const uint64_t highest = uint64_t{bufferStart_} + (placed.last - fileStart_);
    if (highest >= BufferLimit)
        throw TFileTypeError("the data would reach buffer address " + HexValue(highest, 8) +
                             ", past the buffer's limit of " + HexValue(BufferLimit - 1, 8));
}

TBufferSource TTransferRange::Saved(GetBufferByteFn getByte) const {
    // The save checks come in order: a reversed buffer range, then the buffer limit, then the file
    // address end.
    if (bufferEnd_ < bufferStart_)
        throw TFileTypeError("the buffer range ends below its start: " + Describe());
    if (bufferEnd_ >= BufferLimit)
        throw TFileTypeError("the buffer range reaches past the buffer's limit of " +
                             HexValue(BufferLimit - 1, 8));
    // Buffer 0..FFh gives 100h bytes.
    const uint64_t count = uint64_t{bufferEnd_} - bufferStart_ + 1;
    RequireFileAddresses(fileStart_, count);
    return TBufferSource(getByte, bufferStart_, count);
}

} // namespace zuv::filetype

/*
 * Turns an address that the image reports as given two values into an error that names the lines.
 * Name feeds a second reading into a finder that watches only that address, keeping the first
 * value given there and the first one that differs. When the image finds no conflict, Check reads
 * nothing again.
 */
#include "filetype/load/TConflictFinder.h"

#include <string>

#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

void TConflictFinder::Check(const TDataImage& image,
                            const std::function<void(TRecordSink&)>& rescan) {
    if (const std::optional<uint32_t> address = image.FindConflict())
        Name(*address, rescan);
}

void TConflictFinder::Name(uint32_t address, const std::function<void(TRecordSink&)>& rescan) {
    TConflictFinder finder(address);
    rescan(finder);
    // If the second reading shows no such pair, the error names only the address.
    if (!finder.first_ || !finder.differing_)
        throw TFileTypeError("address " + HexValue(address, 4) + " is given two values");
    throw TFileTypeError::AtLine(finder.differing_->line,
                                 "address " + HexValue(address, 4) + " is given " +
                                     HexValue(finder.differing_->value) + " here but " +
                                     HexValue(finder.first_->value) + " on line " +
                                     std::to_string(finder.first_->line));
}

void TConflictFinder::Data(std::size_t line, uint32_t address, const uint8_t* data,
                           std::size_t length) {
    if (differing_ || address_ < address || address_ - address >= length)
        return;
    const uint8_t value = data[address_ - address];
    if (!first_)
        first_ = Definition{line, value};
    else if (value != first_->value)
        differing_ = Definition{line, value};
}

} // namespace zuv::filetype

#pragma once
// Intel HEX: data records with 16-bit offsets, extended segment (02) and extended linear (04)
// address records, start address records (03, 05) and the end-of-file record (01).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "filetype/load/TDataImage.h"
#include "filetype/load/TRecordSink.h"
#include "filetype/load/TTextLines.h"
#include "filetype/save/TBlockOutput.h"
#include "filetype/save/TByteSource.h"

namespace zuv::filetype {

inline constexpr unsigned IntelHexMaxRecordLength = 255;

// Checks every record up to the end-of-file record and hands the data records to the sink;
// raises TFileTypeError naming the line at the first fault. What follows the end-of-file
// record, and a missing one, are only noted.
void ReadIntelHex(TTextLines& lines, TRecordSink& sink);
// ReadIntelHex into an image, also refusing an address given two different values.
TDataImage ParseIntelHex(std::string_view text);
// The bytes as data records of `recordLength` bytes from `address` on, extended linear
// address records where the upper 16 bits change, and the end-of-file record.
void WriteIntelHex(const TByteSource& data, uint32_t address, unsigned recordLength,
                   TBlockOutput& out);
// WriteIntelHex into a text in memory.
std::string FormatIntelHex(std::span<const uint8_t> data, uint32_t address, unsigned recordLength);

} // namespace zuv::filetype

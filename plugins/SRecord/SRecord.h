#pragma once
// Motorola S-records: header (S0), data with 16-, 24- or 32-bit addresses (S1, S2, S3), record
// counts (S5, S6) and termination records (S9, S8, S7).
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

// Address bytes of S1, S2 and S3 records; Auto picks the smallest that holds every address.
enum class TAddressWidth { Auto = 0, S1 = 2, S2 = 3, S3 = 4 };

// The most data bytes an S3 record can hold (its byte count tops out at FFh).
inline constexpr unsigned SRecordMaxRecordLength = 250;

// Checks every record and hands the data records to the sink, those after a termination record
// too; raises TFileTypeError naming the line at the first fault. A missing termination record,
// and records after one, are only noted; lines that are no records after one, or after a count
// record that matches and ends the data, are skipped with a note naming the first.
void ReadSRecord(TTextLines& lines, TRecordSink& sink);
// ReadSRecord into an image, also refusing an address given two different values.
TDataImage ParseSRecord(std::string_view text);
// An S0 header, data records of `recordLength` bytes from `address` on, a count record and the
// termination record that goes with the address width.
void WriteSRecord(const TByteSource& data, uint32_t address, unsigned recordLength,
                  TAddressWidth width, TBlockOutput& out);
// WriteSRecord into a text in memory.
std::string FormatSRecord(std::span<const uint8_t> data, uint32_t address, unsigned recordLength,
                          TAddressWidth width);

} // namespace zuv::filetype

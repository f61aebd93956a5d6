/*
 * Reads and writes Intel HEX text. ReadIntelHex takes the lines one at a time and checks each
 * record's leading ':', its length against its byte count, and its checksum. It then acts on the
 * type: data goes to the sink at base plus offset, 02 and 04 records change the base kept in
 * TAddressBase, 01 ends the read, and start-address records are only length-checked. WriteIntelHex
 * writes an 04 record whenever the upper 16 address bits change, then data records that never
 * cross a 64 KiB boundary, then an end-of-file record. ParseIntelHex and FormatIntelHex apply
 * these two to text held in memory.
 */
#include "IntelHex/IntelHex.h"

#include <algorithm>

#include "filetype/HexDigits.h"
#include "filetype/TFileTypeError.h"
#include "filetype/TTransferRange.h"
#include "filetype/load/RecordImage.h"
#include "filetype/load/TTextLines.h"
#include "filetype/save/TSpanSource.h"

namespace zuv::filetype {

namespace {

// Record types as stored in the fourth byte of a record.
enum RecordType : uint8_t {
    DataRecord = 0,
    EndOfFile = 1,
    ExtendedSegmentAddress = 2,
    StartSegmentAddress = 3,
    ExtendedLinearAddress = 4,
    StartLinearAddress = 5,
};

// Characters of a record around its data: ':', count, offset, type and checksum.
constexpr std::size_t RecordFrame = 11;
// The longest record, without its line end.
constexpr std::size_t LongestRecord = RecordFrame + 2 * IntelHexMaxRecordLength;

// Records of these types carry a fixed number of data bytes, and any other count is an error on
// that line.
void RequireLength(std::size_t line, uint8_t type, std::size_t count, std::size_t needed) {
    if (count != needed)
        throw TFileTypeError::AtLine(line, "record type " + HexValue(type) + " needs " +
                                               std::to_string(needed) + " data bytes, not " +
                                               std::to_string(count));
}

// Big-endian: bytes 12h 34h give 1234h.
uint32_t Word(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 8 | bytes[1];
}

// What the last extended address record set.
struct TAddressBase {
    uint64_t base = 0;
    // Set by an extended segment address (02): offsets then wrap within the 64 KiB segment, as
    // they do on the 8086. After an extended linear address (04) a record runs on past FFFFh.
    bool segmented = false;
};

void PassData(TRecordSink& sink, std::size_t line, const TAddressBase& base, uint32_t offset,
              const uint8_t* data, std::size_t count) {
    // After an 02 record of 1000h (base 10000h), 20h bytes at offset FFF0h go out as 10h bytes at
    // 1FFF0h and 10h bytes at 10000h.
    if (base.segmented && offset + count > 0x10000) {
        const std::size_t first = 0x10000 - offset;
        sink.Data(line, static_cast<uint32_t>(base.base + offset), data, first);
        sink.Data(line, static_cast<uint32_t>(base.base), data + first, count - first);
        return;
    }
    const uint64_t address = base.base + offset;
    // Only an empty record is exempt, since it has no last byte; otherwise the last byte must not
    // pass MaxFileAddress.
    if (count > 0 && address + count - 1 > MaxFileAddress)
        throw TFileTypeError::AtLine(line, "data runs past " + HexValue(MaxFileAddress, 8));
    sink.Data(line, static_cast<uint32_t>(address), data, count);
}

// Nothing after the end-of-file record is read, but the user hears of it.
void NoteWhatFollows(TTextLines& lines, std::size_t endLine, TRecordSink& sink) {
    std::string_view line;
    // Blank lines are passed over, and only the first line with text is reported.
    while (lines.Next(line)) {
        if (!line.empty()) {
            sink.Note(lines.Number(),
                      "ignored with all that follows, as it comes after the end-of-file record on "
                      "line " +
                          std::to_string(endLine));
            return;
        }
    }
}

// The longest record and CRLF.
constexpr std::size_t MaxRecordText = LongestRecord + 2;

void PutRecord(TBlockOutput& out, uint8_t type, uint16_t offset, const uint8_t* data,
               std::size_t count) {
    // The checksum is the two's complement of the sum of these head bytes and the data: count 02,
    // offset 0000, type 04 and data 00 01 add up to 07, which gives F9.
    const uint8_t head[4] = {static_cast<uint8_t>(count), static_cast<uint8_t>(offset >> 8),
                             static_cast<uint8_t>(offset), type};
    // Room is asked for the longest record whatever the count, and Advance then commits only the
    // characters written.
    char* const start = out.Room(MaxRecordText);
    char* next = start;
    *next++ = ':';
    uint8_t sum = 0;
    next = PutHexBytes(next, head, sizeof head, sum);
    next = PutHexBytes(next, data, count, sum);
    next = PutHexByte(next, static_cast<uint8_t>(-sum));
    *next++ = '\r';
    *next++ = '\n';
    out.Advance(static_cast<std::size_t>(next - start));
}

} // namespace

void ReadIntelHex(TTextLines& lines, TRecordSink& sink) {
    std::string_view line;
    TAddressBase base;
    // Four head bytes, up to 255 data bytes and the checksum.
    uint8_t record[5 + 255];
    lines.SetLongestRecord(LongestRecord);
    while (lines.Next(line)) {
        if (line.empty())
            continue;
        const std::size_t number = lines.Number();
        lines.RefuseOverlong();
        // A line without ':' ends the read only if SkipEndOfText accepts it as the end of the
        // text; otherwise it is an error.
        if (line[0] != ':') {
            if (SkipEndOfText(lines, line, sink))
                break;
            throw TFileTypeError::AtLine(number, "record does not begin with ':'");
        }
        if (line.size() < RecordFrame)
            throw TFileTypeError::AtLine(number, "record is too short (" +
                                                     std::to_string(line.size()) + " characters)");
        // Only the count byte is decoded first, so the length can be checked before the rest: a
        // count of 10h needs 11 + 32 = 43 characters.
        lines.DecodeBytes(line, 1, 1, record);
        const std::size_t count = record[0];
        const std::size_t needed = RecordFrame + 2 * count;
        if (line.size() != needed)
            throw TFileTypeError::AtLine(number, "record has " + std::to_string(line.size()) +
                                                     " characters where its byte count " +
                                                     HexValue(count) + " needs " +
                                                     std::to_string(needed));
        // The bytes before the checksum and the checksum itself add up to 0.
        if (const uint8_t total = lines.DecodeBytes(line, 1, 5 + count, record)) {
            // A nonzero total means the checksum is off by that much: a checksum of FB with a
            // total of 02 should have been F9.
            const uint8_t checksum = record[4 + count];
            throw TFileTypeError::AtLine(number,
                                         "checksum is " + HexValue(checksum) + ", expected " +
                                             HexValue(static_cast<uint8_t>(checksum - total)));
        }
        const uint8_t type = record[3];
        const uint8_t* data = record + 4;
        switch (type) {
        case DataRecord:
            PassData(sink, number, base, Word(record + 1), data, count);
            break;
        case EndOfFile:
            RequireLength(number, type, count, 0);
            NoteWhatFollows(lines, number, sink);
            return;
        case ExtendedSegmentAddress:
            RequireLength(number, type, count, 2);
            // The segment value is shifted 4 bits: 1000h gives base 10000h.
            base = {uint64_t{Word(data)} << 4, true};
            break;
        case ExtendedLinearAddress:
            RequireLength(number, type, count, 2);
            // The value becomes the upper 16 address bits: 0001h gives base 10000h.
            base = {uint64_t{Word(data)} << 16, false};
            break;
        case StartSegmentAddress:
        // Start addresses put nothing into the image.
        case StartLinearAddress:
            RequireLength(number, type, count, 4);
            break;
        default:
            throw TFileTypeError::AtLine(number, "unknown record type " + HexValue(type));
        }
    }
    // srec_cat leaves it out when asked for data only.
    sink.Note(lines.Number() + 1, "no end-of-file record (01); is the file complete?");
}

TDataImage ParseIntelHex(std::string_view text) {
    return ReadRecordImage(TTextSource::Memory(text), ReadIntelHex);
}

void WriteIntelHex(const TByteSource& data, uint32_t address, unsigned recordLength,
                   TBlockOutput& out) {
    // The record length must lie from 1 to IntelHexMaxRecordLength; it is not cut to fit.
    if (recordLength < 1 || recordLength > IntelHexMaxRecordLength)
        throw TFileTypeError("record length " + std::to_string(recordLength) + " is outside 1 to " +
                             std::to_string(IntelHexMaxRecordLength));
    const uint64_t size = data.Size();
    RequireFileAddresses(address, size);
    uint8_t bytes[IntelHexMaxRecordLength];
    // Since upper starts at 0, no 04 record is written while the data stays below 10000h; a start
    // at 12345h first writes an 04 record of 0001.
    uint32_t upper = 0;
    for (uint64_t done = 0; done < size;) {
        const uint32_t here = address + static_cast<uint32_t>(done);
        if (here >> 16 != upper) {
            upper = here >> 16;
            const uint8_t value[2] = {static_cast<uint8_t>(upper >> 8),
                                      static_cast<uint8_t>(upper)};
            PutRecord(out, ExtendedLinearAddress, 0, value, 2);
        }
        // A record never crosses a 64 KiB boundary: its offset has 16 bits only.
        const auto count = static_cast<std::size_t>(
            std::min<uint64_t>({recordLength, size - done, 0x10000 - (here & 0xFFFF)}));
        data.Read(done, bytes, count);
        PutRecord(out, DataRecord, static_cast<uint16_t>(here), bytes, count);
        done += count;
    }
    // The end-of-file record is written even when there is no data.
    PutRecord(out, EndOfFile, 0, nullptr, 0);
}

std::string FormatIntelHex(std::span<const uint8_t> data, uint32_t address, unsigned recordLength) {
    return TextOf(
        [&](TBlockOutput& out) { WriteIntelHex(TSpanSource(data), address, recordLength, out); });
}

} // namespace zuv::filetype

/*
 * Reads and writes Motorola S-records. ReadSRecord walks the text lines and checks each record's
 * type, length, byte count and checksum. It passes S1 to S3 data to the sink and tracks count and
 * termination records to know where the file may end. WriteSRecord picks the address width with
 * ChooseAddressBytes and writes every record through PutRecord: an S0 header, the data records, a
 * count record when the count fits, and the termination record paired with the data type.
 * ParseSRecord and FormatSRecord wrap these for text in memory.
 */
#include "SRecord/SRecord.h"

#include <algorithm>

#include "filetype/HexDigits.h"
#include "filetype/TFileTypeError.h"
#include "filetype/TTransferRange.h"
#include "filetype/load/RecordImage.h"
#include "filetype/load/TTextLines.h"
#include "filetype/save/TSpanSource.h"

namespace zuv::filetype {

namespace {

// Address bytes by record type S0..S9; 0 for S4, which has no meaning.
constexpr unsigned AddressBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

// All ones in the given number of address bytes: 2 gives FFFFh, 3 gives FFFFFFh, 4 gives
// FFFFFFFFh. The 64-bit shift keeps the 32-bit shift for 4 bytes defined.
uint64_t HighestAddress(unsigned addressBytes) {
    return (uint64_t{1} << (8 * addressBytes)) - 1;
}

bool IsCountRecord(unsigned type) {
    return type == 5 || type == 6;
}

std::string RecordName(unsigned type) {
    return "S" + std::to_string(type);
}

// The record after which the file may end, the termination record before a count record.
std::string EndRecordText(std::size_t terminationLine, std::size_t countLine) {
    return terminationLine != 0 ? "termination record on line " + std::to_string(terminationLine)
                                : "count record on line " + std::to_string(countLine);
}

// Joins the first `count` bytes most significant first: bytes 12 34 56 with count 3 give 123456h.
uint32_t BigEndian(const uint8_t* bytes, unsigned count) {
    uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The longest record: 'S', type, count FFh and its 255 bytes.
constexpr std::size_t LongestRecord = 4 + 2 * 255;
// The longest record and CRLF.
constexpr std::size_t MaxRecordText = LongestRecord + 2;

void PutRecord(TBlockOutput& out, unsigned type, uint32_t address, const uint8_t* data,
               std::size_t count) {
    const unsigned addressBytes = AddressBytes[type];
    // head[0] is the byte count, which covers the address bytes, the data and the checksum; an S1
    // record with 16 data bytes has 2 + 16 + 1 = 13h. The other head bytes start at zero and then
    // take the address, most significant first.
    uint8_t head[5] = {static_cast<uint8_t>(addressBytes + count + 1)};
    for (unsigned i = 0; i < addressBytes; ++i)
        head[1 + i] = static_cast<uint8_t>(address >> (8 * (addressBytes - 1 - i)));
    // Reserves room for the longest possible record, so the writes below need no bounds checks.
    // Advance then commits only the characters actually written.
    char* const start = out.Room(MaxRecordText);
    char* next = start;
    *next++ = 'S';
    *next++ = static_cast<char>('0' + type);
    uint8_t sum = 0;
    // sum is carried through both calls, so the checksum written after them is the complement of
    // the count, address and data bytes together.
    next = PutHexBytes(next, head, 1 + addressBytes, sum);
    next = PutHexBytes(next, data, count, sum);
    next = PutHexByte(next, static_cast<uint8_t>(~sum));
    *next++ = '\r';
    *next++ = '\n';
    out.Advance(static_cast<std::size_t>(next - start));
}

unsigned ChooseAddressBytes(TAddressWidth width, uint32_t address, uint64_t size) {
    // This is the last address the data reaches; empty data counts as the start address alone.
    // Example: start FFF0h with 32 bytes gives 1000Fh, so Auto chooses 3 bytes (S2).
    const uint64_t highest = size == 0 ? address : uint64_t{address} + size - 1;
    if (width == TAddressWidth::Auto)
        return highest <= 0xFFFF ? 2 : highest <= 0xFFFFFF ? 3 : 4;
    const auto bytes = static_cast<unsigned>(width);
    // A fixed width must cover the last address. RecordName(bytes - 1) names the data record type,
    // so a 2-byte width reports S1.
    if (highest > HighestAddress(bytes))
        throw TFileTypeError("address " + HexValue(highest, 4) + " does not fit " +
                             RecordName(bytes - 1) + " records");
    return bytes;
}

} // namespace

void ReadSRecord(TTextLines& lines, TRecordSink& sink) {
    std::string_view line;
    std::size_t dataRecords = 0;
    std::size_t terminationLine = 0;
    // A count record that matches and no data record after it: the file may end there.
    std::size_t countLine = 0;
    bool followersNoted = false;
    bool strayNoted = false;
    // Holds the count byte plus up to 255 bytes after it, the most a one-byte count allows.
    uint8_t record[1 + 255];
    lines.SetLongestRecord(LongestRecord);
    while (lines.Next(line)) {
        if (line.empty())
            continue;
        const std::size_t number = lines.Number();
        // Once the file may have ended, lines that do not start with 'S' are skipped, and only the
        // first one gets a note. Before that point, such lines are refused below.
        if ((terminationLine != 0 || countLine != 0) && line[0] != 'S') {
            // What DOS tools and joined texts leave after the end is skipped, as Intel HEX does.
            if (!strayNoted)
                sink.Note(number, "skipped with every other line that is no record after the " +
                                      EndRecordText(terminationLine, countLine));
            strayNoted = true;
            continue;
        }
        // Reached only after the stray-line check, so skipped text after the end never meets this
        // check.
        lines.RefuseOverlong();
        if (terminationLine != 0 && !followersNoted) {
            // Files joined end to end: srec_cat loads them all, and so do we.
            sink.Note(number, "records follow the termination record on line " +
                                  std::to_string(terminationLine) + "; their data is loaded too");
            followersNoted = true;
        }
        if (line[0] != 'S') {
            // SkipEndOfText decides whether reading stops at this line; if it does not, the line
            // is refused.
            if (SkipEndOfText(lines, line, sink))
                break;
            throw TFileTypeError::AtLine(number, "record does not begin with 'S'");
        }
        if (line.size() < 4)
            throw TFileTypeError::AtLine(number, "record is too short (" +
                                                     std::to_string(line.size()) + " characters)");
        // A non-digit character wraps to a large unsigned value, so the single test type > 9
        // catches it. S4 is refused through its zero entry in AddressBytes.
        const unsigned type = static_cast<unsigned char>(line[1]) - '0';
        if (type > 9 || AddressBytes[type] == 0)
            throw TFileTypeError::AtLine(number, std::string("unknown record type S") + line[1]);
        // Only the byte count is decoded first, so the line length can be checked before the whole
        // record is decoded.
        lines.DecodeBytes(line, 2, 1, record);
        const std::size_t count = record[0];
        // The record needs 'S', the type, and two hex digits per byte: a count of 13h needs 4 + 2
        // * 19 = 42 characters.
        const std::size_t needed = 4 + 2 * count;
        if (line.size() != needed)
            throw TFileTypeError::AtLine(number, "record has " + std::to_string(line.size()) +
                                                     " characters where its byte count " +
                                                     HexValue(count) + " needs " +
                                                     std::to_string(needed));
        const unsigned addressBytes = AddressBytes[type];
        // S5 and S6 carry the record count in the address field and hold no data. Their byte count
        // must therefore be exactly the address bytes plus the checksum: 03h for S5, 04h for S6.
        if (IsCountRecord(type) && count != addressBytes + 1)
            throw TFileTypeError::AtLine(
                number, "an " + RecordName(type) + " record holds a " +
                            std::to_string(8 * addressBytes) +
                            "-bit record count, so its byte count must be " +
                            HexValue(addressBytes + 1) + ", not " + HexValue(count));
        // Every record needs at least its address and checksum bytes; this check also keeps
        // `length` below from wrapping.
        if (count < addressBytes + 1)
            throw TFileTypeError::AtLine(number, "byte count " + HexValue(count) +
                                                     " is too small for an " + RecordName(type) +
                                                     " record");
        const uint8_t total = lines.DecodeBytes(line, 2, 1 + count, record);
        // The checksum is the complement of the sum of the bytes before it.
        const auto expected = static_cast<uint8_t>(~(total - record[count]));
        if (record[count] != expected)
            throw TFileTypeError::AtLine(number, "checksum is " + HexValue(record[count]) +
                                                     ", expected " + HexValue(expected));
        const uint32_t address = BigEndian(record + 1, addressBytes);
        const uint8_t* data = record + 1 + addressBytes;
        const std::size_t length = count - addressBytes - 1;
        switch (type) {
        case 1:
        case 2:
        case 3:
            // An S1 or S2 record's data runs on past FFFFh or FFFFFFh, as srec_cat writes it.
            if (length > 0 && uint64_t{address} + length - 1 > MaxFileAddress)
                throw TFileTypeError::AtLine(number, RecordName(type) + " record runs past " +
                                                         HexValue(MaxFileAddress, 8));
            sink.Data(number, address, data, length);
            ++dataRecords;
            // A data record after a count record means the count no longer marks the end of the
            // file.
            countLine = 0;
            break;
        case 5:
        case 6:
            // The count travels in the address field and must equal the number of data records
            // read so far, S1 to S3 alike.
            if (address != dataRecords)
                throw TFileTypeError::AtLine(
                    number, "count record says " + std::to_string(address) + " data records, " +
                                std::to_string(dataRecords) + " were read");
            countLine = number;
            break;
        case 7:
        case 8:
        case 9:
            // Only the first termination record's line is kept, for the notes.
            if (terminationLine == 0)
                terminationLine = number;
            break;
        default: // S0, the header: free text
            break;
        }
    }
    // Writers often leave the termination record out when they know no start address; srec_cat
    // then ends the file with its count record, whose match already tells the file is whole.
    // Data after it is not counted: the file may have lost its end.
    if (terminationLine == 0 && countLine == 0)
        sink.Note(lines.Number() + 1,
                  "no termination record (S7, S8 or S9); is the file complete?");
}

TDataImage ParseSRecord(std::string_view text) {
    return ReadRecordImage(TTextSource::Memory(text), ReadSRecord);
}

void WriteSRecord(const TByteSource& data, uint32_t address, unsigned recordLength,
                  TAddressWidth width, TBlockOutput& out) {
    const uint64_t size = data.Size();
    RequireFileAddresses(address, size);
    const unsigned addressBytes = ChooseAddressBytes(width, address, size);
    const unsigned dataType = addressBytes - 1;
    // The count byte covers the address, data and checksum and cannot exceed FFh. That leaves at
    // most 252 data bytes for S1, 251 for S2 and 250 for S3.
    const unsigned maxLength = 254 - addressBytes;
    if (recordLength < 1 || recordLength > maxLength)
        throw TFileTypeError("record length " + std::to_string(recordLength) + " is outside 1 to " +
                             std::to_string(maxLength) + " for " + RecordName(dataType) +
                             " records");
    // The header has address 0 and no text, so it comes out as S0030000FC.
    PutRecord(out, 0, 0, nullptr, 0);
    uint8_t bytes[256];
    uint64_t records = 0;
    // done steps by recordLength, and the last record takes whatever remains. Example: 40 bytes at
    // length 16 give records of 16, 16 and 8 bytes, and records ends at 3.
    for (uint64_t done = 0; done < size; done += recordLength, ++records) {
        const auto count = static_cast<std::size_t>(std::min<uint64_t>(recordLength, size - done));
        data.Read(done, bytes, count);
        PutRecord(out, dataType, address + static_cast<uint32_t>(done), bytes, count);
    }
    // The count goes in the address field. S5 holds up to FFFFh records and S6 up to FFFFFFh;
    // beyond that, no count record is written.
    if (records <= 0xFFFF)
        PutRecord(out, 5, static_cast<uint32_t>(records), nullptr, 0);
    else if (records <= 0xFFFFFF)
        PutRecord(out, 6, static_cast<uint32_t>(records), nullptr, 0);
    // 10 - dataType pairs each data type with its termination record: S1 with S9, S2 with S8, S3
    // with S7. Each is written with start address 0.
    PutRecord(out, 10 - dataType, 0, nullptr, 0);
}

std::string FormatSRecord(std::span<const uint8_t> data, uint32_t address, unsigned recordLength,
                          TAddressWidth width) {
    return TextOf([&](TBlockOutput& out) {
        WriteSRecord(TSpanSource(data), address, recordLength, width, out);
    });
}

} // namespace zuv::filetype

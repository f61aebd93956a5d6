// The Intel HEX and S-record writers: record layout, address records, limits, and that the
// readers get back what was written.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "IntelHex/IntelHex.h"
#include "SRecord/SRecord.h"
#include "filetype/TFileTypeError.h"
#include "filetype/save/TSpanSource.h"

using namespace zuv::filetype;

namespace {

// The fixed seed gives the same bytes on every call with the same count, so data made twice is
// equal.
std::vector<uint8_t> RandomBytes(std::size_t count) {
    std::mt19937 random(12345);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// Splits the text at each '\n' and drops everything from the first '\r', so CRLF and LF text
// compare alike.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

// The single run of an image, or a failure.
std::vector<uint8_t> OnlyRun(const TDataImage& image, uint32_t address) {
    if (image.Segments().size() != 1 || image.Segments()[0].address != address)
        return {};
    const TSegment& run = image.Segments()[0];
    return std::vector<uint8_t>(image.Bytes(run), image.Bytes(run) + run.length);
}

// With 40 bytes at 1FFF0h in records of up to 32, the 16 (10h) below 20000h go under linear base
// 0001h; base 0002h then takes the other 24 (18h) from offset 0000h. The first checksum is
// 02h+04h+00h+01h = 07h, whose two's complement is F9h.
TEST(IntelHexWriter, SplitsAt64KiBWithLinearAddressRecords) {
    const std::vector<uint8_t> data = RandomBytes(40);
    const std::vector<std::string> lines = Lines(FormatIntelHex(data, 0x1FFF0, 32));
    const std::vector<std::string> heads = {":02000004", ":10FFF000", ":02000004", ":18000000",
                                            ":00000001FF"};
    ASSERT_EQ(lines.size(), heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, heads[i].size()), heads[i]) << "line " << i + 1;
    EXPECT_EQ(lines[0], ":020000040001F9");
    EXPECT_EQ(lines[2], ":020000040002F8");
    EXPECT_EQ(OnlyRun(ParseIntelHex(FormatIntelHex(data, 0x1FFF0, 32)), 0x1FFF0), data);
}

TEST(IntelHexWriter, RecordLengthAndRoundTrip) {
    const std::vector<uint8_t> data = RandomBytes(1000);
    for (const unsigned length : {1u, 16u, 255u}) {
        const std::string text = FormatIntelHex(data, 0xFFFF0000, length);
        EXPECT_EQ(Lines(text)[1].size(), 11 + 2 * length) << length;
        EXPECT_EQ(OnlyRun(ParseIntelHex(text), 0xFFFF0000), data) << length;
    }
}

// The count byte takes 1 to 255. Four bytes at FFFFFFFEh run past FFFFFFFFh, while at FFFFFFFCh
// the last byte lands on FFFFFFFFh.
TEST(IntelHexWriter, RefusesBadLengthsAndDataPast4GiB) {
    const std::vector<uint8_t> data = RandomBytes(4);
    EXPECT_THROW(FormatIntelHex(data, 0, 0), TFileTypeError);
    EXPECT_THROW(FormatIntelHex(data, 0, 256), TFileTypeError);
    EXPECT_THROW(FormatIntelHex(data, 0xFFFFFFFE, 16), TFileTypeError);
    EXPECT_NO_THROW(FormatIntelHex(data, 0xFFFFFFFC, 16));
}

struct WidthCase {
    uint32_t address;
    TAddressWidth width;
    const char* dataType;
    const char* endRecord;
};

// Auto picks the smallest width that holds the last byte: 32 bytes from FFE0h end at FFFFh, from
// FFF0h at 1000Fh, and from FFFFF0h at 100000Fh. An explicit width is kept even where a smaller
// one would do. The two 16-byte records give the S5 count 2, and the termination matches the
// width: S9, S8 or S7.
TEST(SRecordWriter, PicksTheAddressWidthAndItsTermination) {
    const std::vector<uint8_t> data = RandomBytes(32);
    const WidthCase cases[] = {
        {0x0000, TAddressWidth::Auto, "S1", "S9030000FC"},
        {0xFFE0, TAddressWidth::Auto, "S1", "S9030000FC"},
        {0xFFF0, TAddressWidth::Auto, "S2", "S804000000FB"},
        {0xFFFFF0, TAddressWidth::Auto, "S3", "S70500000000FA"},
        {0x0000, TAddressWidth::S3, "S3", "S70500000000FA"},
        {0x0100, TAddressWidth::S2, "S2", "S804000000FB"},
    };
    for (const WidthCase& c : cases) {
        const std::string text = FormatSRecord(data, c.address, 16, c.width);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], "S0030000FC");
        EXPECT_EQ(lines[1].substr(0, 2), c.dataType) << std::hex << c.address;
        EXPECT_EQ(lines[3], "S5030002FA");
        EXPECT_EQ(lines[4], c.endRecord);
        EXPECT_EQ(OnlyRun(ParseSRecord(text), c.address), data);
    }
}

// The count byte covers address, data and checksum, so an S3 record holds at most 255 - 4 - 1 =
// 250 data bytes and an S1 record 255 - 2 - 1 = 252.
TEST(SRecordWriter, RefusesAnAddressTheChosenWidthCannotHoldAndOverlongRecords) {
    const std::vector<uint8_t> data = RandomBytes(4);
    EXPECT_THROW(FormatSRecord(data, 0xFFFE, 16, TAddressWidth::S1), TFileTypeError);
    EXPECT_NO_THROW(FormatSRecord(data, 0xFFFC, 16, TAddressWidth::S1));
    EXPECT_THROW(FormatSRecord(data, 0, 251, TAddressWidth::S3), TFileTypeError);
    EXPECT_NO_THROW(FormatSRecord(data, 0, 250, TAddressWidth::S3));
    EXPECT_NO_THROW(FormatSRecord(data, 0, 252, TAddressWidth::S1));
}

// With one byte per record there are as many data records as bytes; the S0, count and termination
// lines make records + 3, with the count second to last. FFFFh fits the 16 bits of S5, while
// 10000h needs the 24 bits of S6.
TEST(SRecordWriter, CountsUpTo65535RecordsWithS5AndMoreWithS6) {
    const std::pair<std::size_t, const char*> cases[] = {{0xFFFF, "S503FFFFFE"},
                                                         {0x10000, "S604010000FA"}};
    for (const auto& [records, countRecord] : cases) {
        const std::vector<uint8_t> data = RandomBytes(records);
        const std::string text = FormatSRecord(data, 0, 1, TAddressWidth::S1);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), records + 3);
        EXPECT_EQ(lines[records + 1], countRecord);
        EXPECT_EQ(OnlyRun(ParseSRecord(text), 0), data) << countRecord;
    }
}

// The writers hand their text on in blocks: with the smallest block a record fits, records
// fall across every place in a block, and the text is the same.
TEST(Writers, GiveTheSameTextInSmallBlocks) {
    // 70000 bytes from FFF0h end at 21160h, so the output crosses both 10000h and 20000h.
    const std::vector<uint8_t> data = RandomBytes(70000);
    const TSpanSource source(data);
    const std::pair<std::string, std::function<void(TBlockOutput&)>> writers[] = {
        {FormatIntelHex(data, 0xFFF0, 255),
         [&](TBlockOutput& out) { WriteIntelHex(source, 0xFFF0, 255, out); }},
        {FormatSRecord(data, 0xFFF0, 250, TAddressWidth::S3),
         [&](TBlockOutput& out) { WriteSRecord(source, 0xFFF0, 250, TAddressWidth::S3, out); }},
    };
    for (const auto& [whole, write] : writers) {
        std::string text;
        std::size_t blocks = 0;
        // Each block handed on is checked against the size of 530 given to TBlockOutput and then
        // appended.
        TBlockOutput out(
            [&](std::string_view block) {
                EXPECT_LE(block.size(), 530u);
                text += block;
                ++blocks;
            },
            530);
        write(out);
        out.Flush();
        EXPECT_EQ(text, whole);
        EXPECT_GT(blocks, whole.size() / 530);
    }
}

} // namespace

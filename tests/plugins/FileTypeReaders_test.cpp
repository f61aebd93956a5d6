// The Intel HEX and S-record readers: what they accept and the fault they name for what not.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "IntelHex/IntelHex.h"
#include "SRecord/SRecord.h"
#include "filetype/TFileTypeError.h"
#include "filetype/load/RecordImage.h"
#include "plugins/FileTypeHarness.h"
#include "support/TempDir.h"

using namespace zuv::filetype;

namespace {

// Turns an image into one address-to-byte map, so tests compare the loaded bytes without caring
// how they are split into runs. A later segment that repeats an address overwrites the earlier
// byte, and each address is cut to 32 bits.
std::map<uint32_t, uint8_t> Flatten(const TDataImage& image) {
    std::map<uint32_t, uint8_t> bytes;
    for (const TSegment& segment : image.Segments()) {
        for (uint64_t i = 0; i < segment.length; ++i)
            bytes[static_cast<uint32_t>(segment.address + i)] = image.Bytes(segment)[i];
    }
    return bytes;
}

// Gives the message of the TFileTypeError that parse throws for text, or "accepted" when it
// returns normally, so a refusal and its wording are checked as one string. Any other exception
// passes on to the test.
template <class Parse> std::string ErrorOf(Parse parse, const std::string& text) {
    try {
        parse(text);
    } catch (const TFileTypeError& e) {
        return e.what();
    }
    return "accepted";
}

// One text a reader must refuse: name becomes the test's name, and error is only the start of the
// message expected.
struct BadCase {
    const char* name;
    std::string text;
    const char* error;
};

// A line of `length` characters that begins with `start` and goes on in zeros.
std::string LineOf(const char* start, std::size_t length) {
    // A start longer than length is cut short; LineOf(":", 522) gives a colon and 521 zeros.
    std::string line = start;
    line.resize(length, '0');
    return line;
}

// Repeated(":0100100011DE\r", 50) gives 700 characters with no line feed among them.
std::string Repeated(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Refused with that reason when read from memory, and when the delivered library loads it from
// a file, where the reason begins with the file's name.
template <class Parse>
void ExpectRefused(Parse parse, const std::string& library, const BadCase& c) {
    // Only the start of the message is compared, since BadCase.error holds a prefix and a reader
    // may add more after it.
    const std::string error = ErrorOf(parse, c.text);
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    // The same text is then written to a file named bad and loaded through the plugin named by
    // library; the load must fail, and its error string must begin with "bad: " followed by the
    // same prefix.
    zuv::test::TempDir dir;
    zuv::test::FileTypeWorld world;
    zuv::TNFileType& type = world.Type(library);
    ASSERT_FALSE(type.LoadFile(dir.Write("bad", c.text), 0, 0xFFFF, 0, 0xFFFF));
    const std::string expected = std::string("bad: ") + c.error;
    EXPECT_EQ(type.GetErrorString().substr(0, expected.size()), expected);
}

// Most texts end with an end-of-file record, so only the named fault is refused. In the checksum
// case the bytes 01 00 00 00 41 sum to 42h, whose two's complement is BEh, while BFh is given. A
// record is a colon, 2 digits of count, 4 of address, 2 of type, 2 per data byte and 2 of
// checksum, so count 02h needs 1+2+4+2+4+2 = 15 characters and count 01h needs 13. With CR alone
// as the line end the text is one line of 13 + 1 + 11 = 25 characters.
const BadCase badIntelHex[] = {
    {"checksum", ":0100000041BF\n:00000001FF\n", "line 1: checksum is BFh, expected BEh"},
    {"invalid character", ":0100000G41BE\n:00000001FF\n",
     "line 1: invalid character 'G' in column 9"},
    {"line too short", ":02000000414\n:00000001FF\n",
     "line 1: record has 12 characters where its byte count 02h needs 15"},
    {"line too long", ":010000004141BE\n:00000001FF\n",
     "line 1: record has 15 characters where its byte count 01h needs 13"},
    {"fragment", ":0100\n", "line 1: record is too short (5 characters)"},
    {"no colon", "0100000041BE\n", "line 1: record does not begin with ':'"},
    {"unknown type", ":00000006FA\n:00000001FF\n", "line 1: unknown record type 06h"},
    {"end with data", ":0100000141BD\n", "line 1: record type 01h needs 0 data bytes, not 1"},
    {"short extended address", ":0100000400FB\n",
     "line 1: record type 04h needs 2 data bytes, not 1"},
    {"long extended address", ":03000004000000F9\n",
     "line 1: record type 04h needs 2 data bytes, not 3"},
    {"short extended segment address", ":0100000200FD\n",
     "line 1: record type 02h needs 2 data bytes, not 1"},
    {"long extended segment address", ":03000002000000FB\n",
     "line 1: record type 02h needs 2 data bytes, not 3"},
    {"short start segment address", ":03000003000000FA\n:00000001FF\n",
     "line 1: record type 03h needs 4 data bytes, not 3"},
    {"long start segment address", ":050000030000000000F8\n:00000001FF\n",
     "line 1: record type 03h needs 4 data bytes, not 5"},
    {"short start linear address", ":03000005000000F8\n:00000001FF\n",
     "line 1: record type 05h needs 4 data bytes, not 3"},
    {"long start linear address", ":050000050000010000F5\n:00000001FF\n",
     "line 1: record type 05h needs 4 data bytes, not 5"},
    {"past 4 GiB", ":02000004FFFFFC\n:04FFFE0001020304F5\n:00000001FF\n",
     "line 2: data runs past FFFFFFFFh"},
    {"two values", ":0100100041AE\n:01002000429D\n:0100100043AC\n:00000001FF\n",
     "line 3: address 0010h is given 43h here but 41h on line 1"},
    // The short record agrees with the long one and ends before the byte given another value.
    {"two values past a record inside a longer one",
     ":10001000404142434445464748494A4B4C4D4E4F68\n:02001400444561\n:01001800994E\n"
     ":00000001FF\n",
     "line 3: address 0018h is given 99h here but 48h on line 1"},
    // The longest record has 521 characters, the end of the line and trailing blanks aside.
    {"one character past the longest record", LineOf(":", 522) + "\n:00000001FF\n",
     "line 1: too long for a record (more than 521 characters)"},
    {"too long after a record", ":0100100011DE\n" + LineOf(":", 522) + "  \r\n",
     "line 2: too long for a record (more than 521 characters)"},
    {"no line ends", std::string(4096, '\0'),
     "line 1: too long for a record (more than 521 characters)"},
    {"CR line ends", ":0100100011DE\r:00000001FF\r",
     "line 1: record has 25 characters where its byte count 01h needs 13"},
    {"many CR line ends", Repeated(":0100100011DE\r", 50),
     "line 1: too long for a record (more than 521 characters)"},
};

// Runs IsRefusedNamingLineAndFault once for each entry of badIntelHex.
class BadIntelHex : public testing::TestWithParam<BadCase> {};

TEST_P(BadIntelHex, IsRefusedNamingLineAndFault) {
    ExpectRefused(ParseIntelHex, "IntelHex", GetParam());
}

// gtest takes only letters, digits and underscores in parameter names, so every other character
// becomes '_': "past 4 GiB" gives past_4_GiB. Two names that map alike would clash, so names must
// stay distinct after this.
INSTANTIATE_TEST_SUITE_P(Cases, BadIntelHex, testing::ValuesIn(badIntelHex), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// An S-record checksum is the ones' complement of the sum of count, address and data:
// 04h+00h+10h+AAh = BEh, complemented 41h, while 40h is given. A record has 2 characters of type
// and 2 per counted byte, so count 05h needs 14. The count covers the address (2 bytes in S0, S1,
// S9; 3 in S2, S8; 4 in S3, S7) and a checksum byte, which makes 02h, 03h and 04h too small for
// those types. With CR alone the text is one line of 12 + 1 + 10 = 23 characters.
const BadCase badSRecords[] = {
    {"checksum", "S1040010AA40\nS9030000FC\n", "line 1: checksum is 40h, expected 41h"},
    {"invalid character", "S1040010ZA41\n", "line 1: invalid character 'Z' in column 9"},
    {"line too short", "S1050010AA41\n",
     "line 1: record has 12 characters where its byte count 05h needs 14"},
    {"count too small", "S102001\n", "line 1: record has 7 characters"},
    {"no address room", "S10200FD\n", "line 1: byte count 02h is too small for an S1 record"},
    {"empty S1", "S100\n", "line 1: byte count 00h is too small for an S1 record"},
    {"short S0", "S00200FD\n", "line 1: byte count 02h is too small for an S0 record"},
    {"short S2", "S2030000FC\n", "line 1: byte count 03h is too small for an S2 record"},
    {"short S3", "S304000000FB\n", "line 1: byte count 04h is too small for an S3 record"},
    {"short S7", "S1040010AA41\nS704000000FB\n",
     "line 2: byte count 04h is too small for an S7 record"},
    {"short S8", "S1040010AA41\nS8030000FC\n",
     "line 2: byte count 03h is too small for an S8 record"},
    {"short S9", "S1040010AA41\nS90200FD\n",
     "line 2: byte count 02h is too small for an S9 record"},
    {"unknown type", "S4030000FC\n", "line 1: unknown record type S4"},
    {"no S", "1040010AA41\n", "line 1: record does not begin with 'S'"},
    {"past 4 GiB", "S307FFFFFFFF0102F9\n", "line 1: S3 record runs past FFFFFFFFh"},
    {"S5 too long", "S504000100FA\n",
     "line 1: an S5 record holds a 16-bit record count, so its byte count must be 03h, not 04h"},
    {"S6 too short", "S6030001FB\n",
     "line 1: an S6 record holds a 24-bit record count, so its byte count must be 04h, not 03h"},
    {"S5 too short", "S50200FD\n",
     "line 1: an S5 record holds a 16-bit record count, so its byte count must be 03h, not 02h"},
    {"S6 too long", "S60500000100F9\n",
     "line 1: an S6 record holds a 24-bit record count, so its byte count must be 04h, not 05h"},
    {"count mismatch", "S1040010AA41\nS5030002FA\nS9030000FC\n",
     "line 2: count record says 2 data records, 1 were read"},
    {"two values", "S1040010AA41\nS1040010AB40\nS9030000FC\n",
     "line 2: address 0010h is given ABh here but AAh on line 1"},
    {"two values past a record inside a longer one",
     "S1130010404142434445464748494A4B4C4D4E4F64\nS105001444455D\nS1040018994A\nS9030000FC\n",
     "line 3: address 0018h is given 99h here but 48h on line 1"},
    // The longest record has 514 characters, the end of the line and trailing blanks aside.
    {"one character past the longest record", LineOf("S1", 515) + "\nS9030000FC\n",
     "line 1: too long for a record (more than 514 characters)"},
    {"too long after a record", "S1040010AA41\n" + LineOf("S1", 515) + "\t\r\n",
     "line 2: too long for a record (more than 514 characters)"},
    {"no line ends", std::string(4096, '\xFF'),
     "line 1: too long for a record (more than 514 characters)"},
    {"CR line ends", "S1040010AA41\rS9030000FC\r",
     "line 1: record has 23 characters where its byte count 04h needs 12"},
    {"many CR line ends", Repeated("S1040010AA41\r", 50),
     "line 1: too long for a record (more than 514 characters)"},
};

// Runs IsRefusedNamingLineAndFault once for each entry of badSRecords.
class BadSRecord : public testing::TestWithParam<BadCase> {};

TEST_P(BadSRecord, IsRefusedNamingLineAndFault) {
    ExpectRefused(ParseSRecord, "SRecord", GetParam());
}

// Same name mapping as for badIntelHex, so these names too must stay distinct after it.
INSTANTIATE_TEST_SUITE_P(Cases, BadSRecord, testing::ValuesIn(badSRecords), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(IntelHexReader, AppliesSegmentAndLinearBasesAndSkipsWhatIsNotData) {
    const std::string text = ":0100100011DE\r\n"       // 0x0010
                             ":020000021000EC\r\n"     // segment base 0x10000
                             ":02002000223389\r\n"     // 0x10020, 0x10021
                             ":0400000300007E007B\r\n" // start segment address
                             ":020000040123d6\r\n"     // linear base 0x01230000, lower case
                             ":01fffe00aa58\r\n"       // 0x0123FFFE
                             ":0400000512345678E3\r\n" // start linear address
                             "\r\n"
                             ":00000001FF\r\n"
                             "\r\n"
                             ";comment after the end\r\n"
                             ":0100200022BD\r\n";
    const TDataImage image = ParseIntelHex(text);
    const std::map<uint32_t, uint8_t> expected = {
        {0x10, 0x11}, {0x10020, 0x22}, {0x10021, 0x33}, {0x0123FFFE, 0xAA}};
    EXPECT_EQ(Flatten(image), expected);
    const std::vector<std::string> notes = {
        "line 11: ignored with all that follows, as it comes after the end-of-file record on "
        "line 9"};
    EXPECT_EQ(image.Notes(), notes);
}

struct WrapCase {
    const char* addressRecords; // before a record of two bytes AB CD at offset FFFFh
    uint32_t first, second;     // where the two bytes land
};

// A data record's offset has 16 bits. Under a segment base the second byte wraps to offset 0000h
// of that segment, while with no base or a linear base it goes on to the next address. With
// segment F000h the base is F0000h, and the bytes land at FFFFFh and F0000h. The last two cases
// show that whichever address record came last decides.
TEST(IntelHexReader, ARecordPastOffsetFFFFhWrapsInItsSegmentButRunsOnLinearly) {
    const WrapCase cases[] = {
        {"", 0xFFFF, 0x10000},
        {":020000040000FA\n", 0xFFFF, 0x10000},
        {":020000040001F9\n", 0x1FFFF, 0x20000},
        {":020000020000FC\n", 0xFFFF, 0x0},
        {":020000021000EC\n", 0x1FFFF, 0x10000},
        {":02000002F0000C\n", 0xFFFFF, 0xF0000},
        {":020000021000EC\n:020000040001F9\n", 0x1FFFF, 0x20000},
        {":020000040001F9\n:020000021000EC\n", 0x1FFFF, 0x10000},
    };
    for (const WrapCase& c : cases) {
        // In :02FFFF00ABCD88 the bytes 02+FF+FF+00+AB+CD sum to 378h; the two's complement of the
        // low byte 78h is 88h.
        const TDataImage image =
            ParseIntelHex(std::string(c.addressRecords) + ":02FFFF00ABCD88\n:00000001FF\n");
        const std::map<uint32_t, uint8_t> expected = {{c.first, 0xAB}, {c.second, 0xCD}};
        EXPECT_EQ(Flatten(image), expected) << c.addressRecords;
    }
}

// Sixteen bytes at offset FFF8h under segment 1000h: the first eight land at 1FFF8h to 1FFFFh, and
// the last eight wrap to 10000h to 10007h.
TEST(IntelHexReader, SegmentWrapOfARecordFromTheField) {
    const TDataImage image = ParseIntelHex(
        ":020000021000EC\n:10FFF8002720E605B4126E37E45B1588CC9E10AC5A\n:00000001FF\n");
    std::map<uint32_t, uint8_t> expected;
    const uint8_t bytes[16] = {0x27, 0x20, 0xE6, 0x05, 0xB4, 0x12, 0x6E, 0x37,
                               0xE4, 0x5B, 0x15, 0x88, 0xCC, 0x9E, 0x10, 0xAC};
    // Both halves of the record are filled in one pass: byte i before the wrap, and byte 8 + i
    // after it.
    for (uint32_t i = 0; i < 8; ++i) {
        expected[0x1FFF8 + i] = bytes[i];
        expected[0x10000 + i] = bytes[8 + i];
    }
    EXPECT_EQ(Flatten(image), expected);
}

// S1, S2 and S3 records carry 2-, 3- and 4-byte addresses, and the S0 record loads nothing. The S5
// count of 3 matches the three data records, so S0 is not counted. A matching count and an S7
// termination leave no note.
TEST(SRecordReader, ReadsEveryAddressWidthAndChecksTheCount) {
    const std::string text = "S00600004844521B\n"
                             "S1040010aa41\n"
                             "S205123456bba3\n"
                             "S306FEDCBA98CC01\n"
                             "S5030003F9\n"
                             "S70500000000FA\n";
    const TDataImage image = ParseSRecord(text);
    const std::map<uint32_t, uint8_t> expected = {
        {0x10, 0xAA}, {0x123456, 0xBB}, {0xFEDCBA98, 0xCC}};
    EXPECT_EQ(Flatten(image), expected);
    EXPECT_TRUE(image.Notes().empty());
}

// Unlike an Intel HEX segment, an S-record address does not wrap at the width of its field. Two
// bytes at FFFFh land at FFFFh and 10000h, and in an S2 record at FFFFFFh they land at FFFFFFh and
// 1000000h.
TEST(SRecordReader, S1AndS2RecordsRunOnPastTheirTopAddress) {
    const TDataImage image = ParseSRecord("S105FFFF0102F9\nS206FFFFFF0102F9\nS9030000FC\n");
    const std::map<uint32_t, uint8_t> expected = {
        {0xFFFF, 0x01}, {0x10000, 0x02}, {0xFFFFFF, 0x01}, {0x1000000, 0x02}};
    EXPECT_EQ(Flatten(image), expected);
}

// A text a reader loads but notes a doubt about; an empty note means none is expected.
struct DoubtCase {
    const char* name;
    TDataImage (*parse)(std::string_view);
    const char* text;
    std::map<uint32_t, uint8_t> data;
    const char* note;
};

TEST(Readers, LoadWhatTheyDoubtAndNoteWhy) {
    const DoubtCase cases[] = {
        {"ihex without end",
         ParseIntelHex,
         ":0100100011DE\n",
         {{0x10, 0x11}},
         "line 2: no end-of-file record (01); is the file complete?"},
        {"srec without termination",
         ParseSRecord,
         "S1040010AA41\n",
         {{0x10, 0xAA}},
         "line 2: no termination record (S7, S8 or S9); is the file complete?"},
        {"srec with its count but without termination, as srec_cat writes it",
         ParseSRecord,
         "S1040010AA41\nS5030001FB\n",
         {{0x10, 0xAA}},
         ""},
        {"srec with data after its count and without termination",
         ParseSRecord,
         "S1040010AA41\nS5030001FB\nS1040020AB30\n",
         {{0x10, 0xAA}, {0x20, 0xAB}},
         "line 4: no termination record (S7, S8 or S9); is the file complete?"},
        {"srec after termination",
         ParseSRecord,
         "S1040010AA41\nS9030000FC\n\nS1040020AB30\nS9030000FC\nS1040020AB30\n",
         {{0x10, 0xAA}, {0x20, 0xAB}},
         "line 4: records follow the termination record on line 2; their data is loaded too"},
    };
    for (const DoubtCase& c : cases) {
        const TDataImage image = c.parse(c.text);
        EXPECT_EQ(Flatten(image), c.data) << c.name;
        // An empty note string turns into an empty list of notes.
        const std::vector<std::string> notes =
            *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
        EXPECT_EQ(image.Notes(), notes) << c.name;
    }
}

// text is a string_view so that the literals built with sv keep their NUL characters, which a
// plain character pointer would stop at. bytes counts the addresses loaded, not their values.
struct EndCase {
    const char* name;
    TDataImage (*parse)(std::string_view);
    std::string_view text;
    std::size_t bytes;
    std::vector<std::string> notes;
};

// What follows the end record, or an S-record count record that ends the data: lines that are
// no records, a lone Ctrl-Z (1Ah) as DOS tools end a text with among them, are skipped with one
// note naming the first. Without such an end, a lone Ctrl-Z with nothing but blank lines after
// it is the end of the text: skipped with a note of its own, before the note of the missing end.
TEST(Readers, SkipWhatFollowsTheEndWithANote) {
    using namespace std::string_view_literals;
    const EndCase cases[] = {
        {"srec, Ctrl-Z",
         ParseSRecord,
         "S1040010AA41\r\nS9030000FC\r\n\x1A",
         1,
         {"line 3: skipped with every other line that is no record after the termination record "
          "on line 2"}},
        {"srec, Ctrl-Z and line end",
         ParseSRecord,
         "S1040010AA41\nS9030000FC\n\x1A\r\n\n",
         1,
         {"line 3: skipped with every other line that is no record after the termination record "
          "on line 2"}},
        {"srec, Ctrl-Z and text",
         ParseSRecord,
         "S1040010AA41\nS9030000FC\n\x1A\n\ntext\n;more\n",
         1,
         {"line 3: skipped with every other line that is no record after the termination record "
          "on line 2"}},
        {"srec, text then records",
         ParseSRecord,
         "S1040010AA41\nS9030000FC\n=====\nS1040020AB30\n",
         2,
         {"line 3: skipped with every other line that is no record after the termination record "
          "on line 2",
          "line 4: records follow the termination record on line 2; their data is loaded too"}},
        {"srec ending with its count, Ctrl-Z and text",
         ParseSRecord,
         "S1040010AA41\nS5030001FB\n\x1A\n\ntext\n",
         1,
         {"line 3: skipped with every other line that is no record after the count record on "
          "line 2"}},
        {"srec ending with its count, NUL padding",
         ParseSRecord,
         "S1040010AA41\r\nS5030001FB\r\n\0\0\0\0\0\0\0\0"sv,
         1,
         {"line 3: skipped with every other line that is no record after the count record on "
          "line 2"}},
        {"srec, count and termination, then NUL padding",
         ParseSRecord,
         "S1040010AA41\nS5030001FB\nS9030000FC\n\0\0\0\0"sv,
         1,
         {"line 4: skipped with every other line that is no record after the termination record "
          "on line 3"}},
        {"ihex, Ctrl-Z",
         ParseIntelHex,
         ":0100100011DE\r\n:00000001FF\r\n\x1A",
         1,
         {"line 3: ignored with all that follows, as it comes after the end-of-file record on "
          "line 2"}},
        {"ihex, Ctrl-Z and text",
         ParseIntelHex,
         ":0100100011DE\n:00000001FF\n\x1A\ntext\n",
         1,
         {"line 3: ignored with all that follows, as it comes after the end-of-file record on "
          "line 2"}},
        {"srec without its end, Ctrl-Z",
         ParseSRecord,
         "S1040010AA41\n\x1A",
         1,
         {"line 2: skipped as the end-of-text mark (Ctrl-Z)",
          "line 3: no termination record (S7, S8 or S9); is the file complete?"}},
        {"srec with data after its count, Ctrl-Z and blank lines",
         ParseSRecord,
         "S1040010AA41\nS5030001FB\nS1040020AB30\n\x1A\r\n\n \n",
         2,
         {"line 4: skipped as the end-of-text mark (Ctrl-Z)",
          "line 5: no termination record (S7, S8 or S9); is the file complete?"}},
        {"ihex without its end, Ctrl-Z and line end",
         ParseIntelHex,
         ":0100100011DE\n\x1A\r\n",
         1,
         {"line 2: skipped as the end-of-text mark (Ctrl-Z)",
          "line 3: no end-of-file record (01); is the file complete?"}},
    };
    for (const EndCase& c : cases) {
        const TDataImage image = c.parse(c.text);
        // Only the number of loaded addresses is checked here; their values are covered by the
        // other tests.
        EXPECT_EQ(Flatten(image).size(), c.bytes) << c.name;
        EXPECT_EQ(image.Notes(), c.notes) << c.name;
    }
    // Before the end a Ctrl-Z that more text follows, or one among other characters, is a line
    // like any other; data after a count record ends nothing.
    EXPECT_EQ(ErrorOf(ParseSRecord, "S1040010AA41\n\x1A\nS9030000FC\n"),
              "line 2: record does not begin with 'S'");
    EXPECT_EQ(ErrorOf(ParseSRecord, "S1040010AA41\n\x1A\n\n" + std::string(3000, 'x')),
              "line 2: record does not begin with 'S'");
    // Two Ctrl-Z characters on one line are not a lone mark.
    EXPECT_EQ(ErrorOf(ParseIntelHex, ":0100100011DE\n\x1A\x1A\r\n"),
              "line 2: record does not begin with ':'");
    // A data record follows the count record here, so the count no longer ends the data, and the
    // Ctrl-Z is read as a record.
    EXPECT_EQ(ErrorOf(ParseSRecord, "S1040010AA41\nS5030001FB\nS1040020AB30\n\x1A\nS9030000FC\n"),
              "line 4: record does not begin with 'S'");
    // An end record after the Ctrl-Z makes it an ordinary line as well.
    EXPECT_EQ(ErrorOf(ParseIntelHex, ":0100100011DE\n\x1A\n:00000001FF\n"),
              "line 2: record does not begin with ':'");
}

// The UTF-8 byte-order mark EF BB BF before the first record is passed over by both readers.
TEST(Readers, SkipALeadingByteOrderMark) {
    EXPECT_EQ(Flatten(ParseIntelHex("\xEF\xBB\xBF:0100100011DE\n:00000001FF\n")),
              (std::map<uint32_t, uint8_t>{{0x10, 0x11}}));
    EXPECT_EQ(Flatten(ParseSRecord("\xEF\xBB\xBFS1040010AA41\nS9030000FC\n")),
              (std::map<uint32_t, uint8_t>{{0x10, 0xAA}}));
    // Only at the very start: elsewhere it is no part of a record.
    EXPECT_EQ(ErrorOf(ParseSRecord, "S1040010AA41\n\xEF\xBB\xBFS9030000FC\n"),
              "line 2: record does not begin with 'S'");
}

// The records at 0000h and 0002h, two bytes each, meet end to end and make one run of 4 bytes; the
// record at 0010h starts a second run.
TEST(DataImage, ConsecutiveRecordsFormOneRun) {
    const TDataImage image =
        ParseIntelHex(":020000000102FB\n:020002000304F5\n:02001000AABB89\n:00000001FF\n");
    ASSERT_EQ(image.Segments().size(), 2u);
    EXPECT_EQ(image.Segments()[0].length, 4u);
}

// A record whose bytes are decoded eight at a time: every digit in either case, a character
// that is no digit in each column, and a wrong checksum.
struct LongRecordCase {
    const char* name;
    TDataImage (*parse)(std::string_view);
    std::string head;       // up to the data
    uint8_t headSum;        // of the bytes in the head
    bool complement;        // S-records: the checksum is the complement of the sum
    std::size_t firstDigit; // column (0-based) of the first character that must be a digit
};

// The 42 digits give 21 (15h) data bytes at 0100h. The Intel HEX head sums the count 15h and the
// address byte 01h. The S1 count of 18h covers 21 data bytes, 2 address bytes and the checksum
// byte.
TEST(Readers, DecodeEachColumnOfALongRecord) {
    const std::string data = "0123456789ABCDEFabcdef0123456789abcdefABCD";
    uint8_t sum = 0;
    std::map<uint32_t, uint8_t> expected;
    // Each pair of digits is one byte: expected maps the bytes from 0100h on, and sum keeps their
    // total modulo 256.
    for (std::size_t i = 0; i < data.size(); i += 2) {
        const auto byte = static_cast<uint8_t>(std::stoi(data.substr(i, 2), nullptr, 16));
        expected[0x100 + static_cast<uint32_t>(i / 2)] = byte;
        sum = static_cast<uint8_t>(sum + byte);
    }
    const LongRecordCase cases[] = {
        {"ihex", ParseIntelHex, ":15010000", 0x15 + 0x01, false, 1},
        {"srec", ParseSRecord, "S1180100", 0x18 + 0x01, true, 2},
    };
    // Each printable entry sits just outside a digit range: '/' and ':' around '0' to '9', '@' and
    // 'G' around 'A' to 'F', and '`' and 'g' around 'a' to 'f'. The rest are bytes of 80h and
    // above.
    const char notDigits[] = {'/', ':', '@', 'G', '`', 'g', '\x80', '\xB0', '\xE1'};
    for (const LongRecordCase& c : cases) {
        const auto total = static_cast<uint8_t>(c.headSum + sum);
        // Intel HEX takes the two's complement of the total, and S-records take the ones'
        // complement.
        const auto checksum = static_cast<uint8_t>(c.complement ? ~total : -total);
        // HexValue gives two digits and then 'h', as the error texts show, so only the digits go
        // into the record.
        const std::string record = c.head + data + HexValue(checksum).substr(0, 2);
        EXPECT_EQ(Flatten(c.parse(record + "\n")), expected) << c.name;
        // Every column from the first digit to the last checksum digit is tried with each
        // character, and the message counts columns from 1.
        for (std::size_t column = c.firstDigit; column < record.size(); ++column) {
            for (const char bad : notDigits) {
                std::string text = record;
                text[column] = bad;
                // Bytes from 7Fh up are shown as "code" with their hex value, and lower ones in
                // quotes.
                const std::string shown = static_cast<unsigned char>(bad) < 0x7F
                                              ? std::string("'") + bad + "'"
                                              : "code " + HexValue(uint8_t(bad));
                EXPECT_EQ(ErrorOf(c.parse, text + "\n"), "line 1: invalid character " + shown +
                                                             " in column " +
                                                             std::to_string(column + 1))
                    << c.name;
            }
        }
        // Adding 1 wraps FFh to 00h, so the wrong checksum always differs from the right one.
        const auto wrong = static_cast<uint8_t>(checksum + 1);
        EXPECT_EQ(ErrorOf(c.parse, record.substr(0, record.size() - 2) +
                                       HexValue(wrong).substr(0, 2) + "\n"),
                  "line 1: checksum is " + HexValue(wrong) + ", expected " + HexValue(checksum))
            << c.name;
    }
}

// What a reader makes of a text, in short: its runs of data with a hash of their bytes, and its
// notes; or its error.
std::string Outcome(const std::function<TDataImage()>& read) {
    try {
        const TDataImage image = read();
        std::string outcome;
        for (const TSegment& run : image.Segments()) {
            // FNV-1a starts from its 64-bit offset basis, XORs in each byte and multiplies by the
            // 64-bit FNV prime, with unsigned overflow wrapping modulo 2^64.
            uint64_t hash = 14695981039346656037u; // FNV-1a
            for (uint64_t i = 0; i < run.length; ++i)
                hash = (hash ^ image.Bytes(run)[i]) * 1099511628211u;
            outcome += HexValue(run.address, 8) + "+" + std::to_string(run.length) + ":" +
                       HexValue(hash, 16) + " ";
        }
        for (const std::string& note : image.Notes())
            outcome += "[" + note + "] ";
        return outcome;
    } catch (const TFileTypeError& e) {
        return std::string("error: ") + e.what();
    }
}

// Records of random data, some 255 bytes long, with CRLF endings after a byte-order mark: more
// than the chunk the libraries read, so that lines and line endings fall across its edges.
std::string LargeIntelHex() {
    // The fixed seed makes the text the same on each run, so a failure at one chunk size can be
    // repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> data(300 * 1024);
    for (uint8_t& byte : data)
        byte = static_cast<uint8_t>(random());
    // The first 200 KiB go out at 1000h in 255-byte records, and the remaining 100 KiB at 800000h
    // in 16-byte records, both after the mark.
    return "\xEF\xBB\xBF" + FormatIntelHex(std::span(data).first(200 * 1024), 0x1000, 255) +
           FormatIntelHex(std::span(data).subspan(200 * 1024), 0x800000, 16);
}

// read is the record reader that ReadRecordImage applies to a file, and parse is the function it
// must agree with for the same text in memory.
struct ChunkCase {
    const char* name;
    RecordReader read;
    TDataImage (*parse)(std::string_view);
    std::string text;
};

TEST(Readers, ReadAFileInChunksAsTheyReadTheTextInMemory) {
    // 255 bytes of 5Ah at 0020h, the largest count one record can hold, followed by the end
    // record.
    const std::string longRecord = FormatIntelHex(std::vector<uint8_t>(255, 0x5A), 0x20, 255);
    // longRecord ends in ":00000001FF\r\n", 13 characters; the first case cuts these off so that
    // its end record comes later, after a segment record and a wrapping record.
    const ChunkCase cases[] = {
        {"ihex", ReadIntelHex, ParseIntelHex,
         "\xEF\xBB\xBF:0100100011DE\r\n\r\n" + longRecord.substr(0, longRecord.size() - 13) +
             ":020000021000EC\n:02FFFF00ABCD88\n:00000001FF\n\n;after the end"},
        {"ihex without a last line end", ReadIntelHex, ParseIntelHex, ":0100100011DE\n:00000001FF"},
        {"ihex fault at the end", ReadIntelHex, ParseIntelHex,
         ":0100100011DE\r\n:0100200022BD\r\n:0100300G33AC"},
        {"ihex two values", ReadIntelHex, ParseIntelHex,
         ":0100100041AE\n:01002000429D\n:0100100043AC\n:00000001FF\n"},
        {"srec", ReadSRecord, ParseSRecord,
         "S00600004844521B\nS1040010aa41\r\nS205123456bba3\nS5030002FA\nS9030000FC\n\n"
         "S1040020AB30"},
        {"srec fault", ReadSRecord, ParseSRecord, "S1040010AA41\nS1040011AA41\n"},
        {"ihex larger than a chunk", ReadIntelHex, ParseIntelHex, LargeIntelHex()},
        {"ihex longest record and blanks", ReadIntelHex, ParseIntelHex,
         longRecord.substr(0, longRecord.find('\r')) + std::string(700, ' ') + "\r\n:00000001FF\n"},
        {"ihex too long", ReadIntelHex, ParseIntelHex,
         ":0100100011DE\n" + std::string(":") + std::string(600, '0') + "\n:00000001FF\n"},
        {"ihex too long after the end", ReadIntelHex, ParseIntelHex,
         ":0100100011DE\n:00000001FF\n" + std::string(3000, 'x')},
        {"srec too long", ReadSRecord, ParseSRecord, std::string(3000, '\0')},
        {"srec too long after termination", ReadSRecord, ParseSRecord,
         "S1040010AA41\nS9030000FC\n" + std::string(3000, 'x') + "\nS1040020AB30\n"},
        {"ihex ending with Ctrl-Z and blank lines", ReadIntelHex, ParseIntelHex,
         ":0100100011DE\r\n\x1A\r\n  \r\n\r\n"},
        {"srec, Ctrl-Z and a line too long", ReadSRecord, ParseSRecord,
         "S1040010AA41\n\x1A\n\n" + std::string(3000, 'x')},
    };
    // One temporary directory serves all cases, and each case writes its text to the file "text".
    zuv::test::TempDir dir;
    for (const ChunkCase& c : cases) {
        const std::string file = dir.Write("text", c.text);
        // The in-memory parse gives the outcome that every chunked file read must match, errors
        // and notes included.
        const std::string expected = Outcome([&] { return c.parse(c.text); });
        // Chunk sizes are the default, 4096 and 1000, and for texts under 10000 characters every
        // size from 1 to 40. This puts a chunk edge at every position within short lines and line
        // ends.
        std::vector<std::size_t> chunks = {TTextSource::DefaultChunkSize, 4096, 1000};
        if (c.text.size() < 10000) {
            for (std::size_t chunk = 1; chunk <= 40; ++chunk)
                chunks.push_back(chunk);
        }
        for (const std::size_t chunk : chunks) {
            EXPECT_EQ(
                Outcome([&] { return ReadRecordImage(TTextSource::File(file, chunk), c.read); }),
                expected)
                << c.name << ", chunks of " << chunk;
        }
    }
}

// The lines Next gives, each with its number and " (cut)" when it was too long for a record.
std::string LinesOf(TTextLines& lines, std::size_t longest) {
    lines.SetLongestRecord(longest);
    std::string given;
    std::string_view line;
    // Next returns false once the text is used up; a last line with no line end is still given.
    while (lines.Next(line)) {
        given += std::to_string(lines.Number()) + ":" + std::string(line);
        try {
            lines.RefuseOverlong();
        } catch (const TFileTypeError&) {
            given += " (cut)";
        }
        given += "\n";
    }
    return given;
}

// Lines up to eight characters long, and longer ones that are cut, read from a file in chunks
// of every size give what the text in memory gives: a record's length of a line too long, and a
// line whatever blanks trail it.
TEST(TextLines, AFileGivesTheLinesOfItsTextInMemory) {
    using namespace std::string_literals;
    const std::string text = "ab\n0123456789\n  \ncd" + std::string(30, ' ') + "\t\r\n12345678" +
                             std::string(40, ' ') + "x\nlast" + std::string(20, '\0');
    TTextLines inMemory(TTextSource::Memory(text));
    // The s suffix keeps the four NULs inside the expected string.
    const std::string expected = "1:ab\n2:01234567 (cut)\n3:\n4:cd\n5:12345678 (cut)\n"
                                 "6:last\0\0\0\0 (cut)\n"s;
    ASSERT_EQ(LinesOf(inMemory, 8), expected);
    zuv::test::TempDir dir;
    const std::string file = dir.Write("text", text);
    // Chunk sizes 1 to 40 put chunk edges inside the long runs of blanks and NULs as well as at
    // each line end.
    for (std::size_t chunk = 1; chunk <= 40; ++chunk) {
        TTextLines inFile(TTextSource::File(file, chunk));
        EXPECT_EQ(LinesOf(inFile, 8), expected) << "chunks of " << chunk;
    }
}

} // namespace

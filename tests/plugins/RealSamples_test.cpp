// Real files from the sample collection: each loads into the buffer as its reference image has
// it, and each deliberately broken one is refused with its line and fault, leaving the buffer
// untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plugins/FileTypeHarness.h"
#include "support/TempDir.h"

using namespace zuv::test;

namespace {

// Every path below is this folder with a name added directly after it, as in samples + "bin/", so
// the folder's value must end with a separator.
const std::string samples = ZUV_TESTDATA_DIR;

// Each test checks this first and is skipped, not failed, when the sample collection is absent.
bool HaveSamples() {
    return std::filesystem::is_directory(samples);
}

// One sample file, the range of addresses its data is read from (low..high, both included), and
// the reference image those addresses must give.
struct Good {
    const char* file;
    const char* library;
    uint32_t low, high;
    const char* image; // 0xFF-filled image of low..high, in bin/
};

// The two lowercase files under derived/ share the reference images of their uppercase originals,
// so hex digits in either case must load the same bytes. The binary sample's image is the file
// itself, not a generated one.
const Good goodFiles[] = {
    {"srec/05EF13.OBJ", "SRecord", 0x100, 0x1FFF, "generated/05EF13.OBJ.ff.bin"},
    {"srec/EF.OBJ", "SRecord", 0x100, 0x1FFF, "generated/EF.OBJ.ff.bin"},
    {"srec/MC6800-InstructionSet.S19", "SRecord", 0x1000, 0x13FF,
     "generated/MC6800-InstructionSet.S19.ff.bin"},
    {"srec/MC68HC05-InstructionSet.S19", "SRecord", 0x80, 0xFFF,
     "generated/MC68HC05-InstructionSet.S19.ff.bin"},
    {"derived/MC68HC05-InstructionSet_lowercase.s19", "SRecord", 0x80, 0xFFF,
     "generated/MC68HC05-InstructionSet.S19.ff.bin"},
    {"ihex/g3ruh_modem_rx.hex", "IntelHex", 0x0, 0x3FFF, "generated/g3ruh_modem_rx.hex.ff.bin"},
    {"ihex/gmskham.HEX", "IntelHex", 0x0, 0x121, "generated/gmskham.HEX.ff.bin"},
    {"ihex/optiboot_atmega328.hex", "IntelHex", 0x7E00, 0x7FFF,
     "generated/optiboot_atmega328.hex.ff.bin"},
    {"derived/optiboot_atmega328_lowercase.hex", "IntelHex", 0x7E00, 0x7FFF,
     "generated/optiboot_atmega328.hex.ff.bin"},
    {"ihex/sovol_sv01_marlin_with_probe.hex", "IntelHex", 0x0, 0x35E35,
     "generated/sovol_sv01_marlin_with_probe.hex.ff.bin"},
    {"ihex/stk500boot_v2_mega2560.hex", "IntelHex", 0x3E000, 0x3F835,
     "generated/stk500boot_v2_mega2560.hex.ff.bin"},
    {"ihex/wifiHD.hex", "IntelHex", 0x80000000, 0x8003FE2B, "generated/wifiHD.hex.ff.bin"},
    {"bin/MC68HC05-instructionset.BIN", "Binary", 0x0, 0xFFF, "MC68HC05-instructionset.BIN"},
};

class RealFile : public testing::TestWithParam<Good> {};

TEST_P(RealFile, LoadsAsItsReferenceImage) {
    if (!HaveSamples())
        GTEST_SKIP() << "no sample files at " << samples;
    const Good& good = GetParam();
    const std::string image = TempDir::Read(samples + "bin/" + good.image);
    // This checks the table before any load: a wrong low or high stops the case here. For example,
    // optiboot's range 7E00h..7FFFh needs an image of 200h = 512 bytes.
    ASSERT_EQ(image.size(), good.high - good.low + 1u);
    FileTypeWorld world;
    // The buffer is filled with 0xFF, so that addresses the file leaves out match the reference
    // image's 0xFF filling.
    world.Reset(static_cast<uint32_t>(image.size()), 0xFF);
    zuv::TNFileType& type = world.Type(good.library);
    // The last two arguments span the whole buffer, from 0 to its size minus one.
    ASSERT_TRUE(type.LoadFile(samples + good.file, good.low, good.high, 0, good.high - good.low))
        << type.GetErrorString();
    EXPECT_TRUE(world.Bytes() == image);
}

// Cases are named by their index, because the file names hold dots and slashes, which gtest does
// not allow in test names.
INSTANTIATE_TEST_SUITE_P(Samples, RealFile, testing::ValuesIn(goodFiles),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(RealFiles, TheBinaryImageIsTheSRecordFileFilledFromZero) {
    if (!HaveSamples())
        GTEST_SKIP() << "no sample files at " << samples;
    FileTypeWorld world;
    world.Reset(0x1000, 0xFF);
    // The range starts at 0 rather than the file's lowest address, 80h. Bytes 0..7Fh therefore
    // come from the 0xFF filling and must equal those of the binary file.
    ASSERT_TRUE(world.Type("SRecord").LoadFile(samples + "srec/MC68HC05-InstructionSet.S19", 0,
                                               0xFFF, 0, 0xFFF));
    EXPECT_TRUE(world.Bytes() == TempDir::Read(samples + "bin/MC68HC05-instructionset.BIN"));
}

struct Bad {
    const char* file;
    const char* library;
    const char* error;
};

// Each expected text follows the file name and ": ". Only that prefix of the error string is
// compared, so the string may go on after it.
const Bad badFiles[] = {
    {"ihex_bad_checksum.hex", "IntelHex", "line 5: checksum is C5h, expected C4h"},
    {"ihex_truncated_line.hex", "IntelHex",
     "line 10: record has 23 characters where its byte count 10h needs 43"},
    {"ihex_nonhex_char.hex", "IntelHex", "line 7: invalid character 'G' in column 16"},
    {"ihex_length_mismatch.hex", "IntelHex",
     "line 12: record has 43 characters where its byte count 0Fh needs 41"},
    {"ihex_addr_overflow_04.hex", "IntelHex", "line 2: data runs past FFFFFFFFh"},
    {"ihex_unknown_record_type.hex", "IntelHex", "line 21: unknown record type 06h"},
    {"ihex_overlap_conflict.hex", "IntelHex",
     "line 32: address 7E10h is given 7Dh here but 82h on line 2"},
    {"srec_bad_checksum.s19", "SRecord", "line 3: checksum is CCh, expected CBh"},
    {"srec_truncated_line.s19", "SRecord",
     "line 8: record has 26 characters where its byte count 13h needs 42"},
    {"srec_nonhex_char.s19", "SRecord", "line 5: invalid character 'Z'"},
    {"srec_length_mismatch.s19", "SRecord",
     "line 6: record has 42 characters where its byte count 12h needs 40"},
    {"srec_s5_count_mismatch.s19", "SRecord",
     "line 55: count record says 48 data records, 54 were read"},
};

class BrokenFile : public testing::TestWithParam<Bad> {};

TEST_P(BrokenFile, IsRefusedAndChangesNothing) {
    if (!HaveSamples())
        GTEST_SKIP() << "no sample files at " << samples;
    const Bad& bad = GetParam();
    FileTypeWorld world;
    world.Reset(0x10000, 0xEE);
    zuv::TNFileType& type = world.Type(bad.library);
    EXPECT_FALSE(type.LoadFile(samples + "bad/" + bad.file, 0, -1, 0, 0xFFFF));
    const std::string expected = std::string(bad.file) + ": " + bad.error;
    EXPECT_EQ(type.GetErrorString().substr(0, expected.size()), expected);
    // The whole buffer must stay as it was, even when valid lines come before the faulty one.
    EXPECT_EQ(world.Bytes(), std::string(0x10000, '\xEE'));
}

INSTANTIATE_TEST_SUITE_P(Samples, BrokenFile, testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::to_string(info.index); });

// Faults that srec_cat lets pass, and so do we: a missing end record is only worth a warning,
// and an S1 record's data continues past FFFFh.
TEST(RealFiles, FilesThatSrecCatLoadsLoadAsItLoadsThem) {
    if (!HaveSamples())
        GTEST_SKIP() << "no sample files at " << samples;
    FileTypeWorld world;
    world.Reset(0x200, 0xFF);
    ASSERT_TRUE(world.Type("IntelHex")
                    .LoadFile(samples + "bad/ihex_missing_eof.hex", 0x7E00, 0x7FFF, 0, 0x1FF));
    EXPECT_TRUE(world.Bytes() ==
                TempDir::Read(samples + "bin/generated/optiboot_atmega328.hex.ff.bin"));
    // Exactly one log line is allowed: the warning itself, and nothing else.
    ASSERT_EQ(world.Lines().lines.size(), 1u);
    EXPECT_TRUE(world.Lines().Has("ihex_missing_eof.hex: line 35: no end-of-file record"));

    // The buffer has 10008h bytes and the range ends at 10007h. Data past FFFFh thus lands above
    // FFFFh rather than wrapping to address 0.
    world.Reset(0x10008, 0xFF);
    ASSERT_TRUE(world.Type("SRecord").LoadFile(samples + "bad/srec_s1_address_wrap.s19", 0, 0x10007,
                                               0, 0x10007));
    // The first 1000h bytes still equal the binary, which shows that nothing wrapped around onto
    // low addresses.
    EXPECT_TRUE(world.Bytes().substr(0, 0x1000) ==
                TempDir::Read(samples + "bin/MC68HC05-instructionset.BIN"));
    // The 16 bytes from FFF8h to 10007h cross FFFFh: 8 bytes lie below it and 8 lie past it.
    EXPECT_EQ(world.Bytes().substr(0xFFF8),
              "\xA9\x12\xB9\x12\xC9\x12\x34\xF9\xE9\x12\xD9\x12\x34\xAB\x12\xBB");
}

TEST(RealFiles, AnSRecordFileWithoutItsTerminationLoadsWithAWarning) {
    if (!HaveSamples())
        GTEST_SKIP() << "no sample files at " << samples;
    FileTypeWorld world;
    world.Reset(0x1000, 0xFF);
    // The load still succeeds, and the missing termination record only adds one log line.
    ASSERT_TRUE(
        world.Type("SRecord").LoadFile(samples + "bad/srec_missing_s9.s19", 0, 0xFFF, 0, 0xFFF));
    ASSERT_EQ(world.Lines().lines.size(), 1u);
    EXPECT_TRUE(world.Lines().Has("no termination record"));
}

} // namespace

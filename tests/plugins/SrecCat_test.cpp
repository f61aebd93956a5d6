// Checked against srec_cat: images that it writes load, through the program's file types, into
// the edit buffer exactly as its binary output has them, and files that we write from the
// buffer it reads back byte for byte, without a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/FileTypeHarness.h"
#include "plugins/SrecCatTool.h"
#include "support/TempDir.h"

using namespace zuv::test;

namespace {

// One srec_cat-generated file per row. srec_cat's -generate ranges exclude their end, so high is
// one below the last generator end: "0x3000 0x3123" gives 0x3122, and the image holds high − low +
// 1 = 0x3123 bytes. name is also the test's name and the file's stem; library picks the file type
// under test.
struct Image {
    const char* name;
    const char* generate; // srec_cat generator arguments
    uint32_t low, high;   // first and last address of the data
    const char* output;   // srec_cat output format
    const char* library;
    const char* readFormat; // srec_cat input format
    const char* extension;
};

// The rows leave holes to be filled, cross the 64K boundary at 0x20000, reach the top of the
// 32-bit space, and write S-records with addresses of growing width, the wider ones asked for with
// -address-length.
const Image images[] = {
    {"ihex16_gaps", "-generate 0x0000 0x1000 -random -generate 0x3000 0x3123 -random", 0x0000,
     0x3122, "-intel", "IntelHex", "-intel", "hex"},
    {"ihex_across_64k", "-generate 0x1FF00 0x20100 -random", 0x1FF00, 0x200FF, "-intel", "IntelHex",
     "-intel", "hex"},
    {"ihex32_high",
     "-generate 0xFFFF0000 0xFFFF0400 -random -generate 0xFFFFFF00 0xFFFFFFFF "
     "-random",
     0xFFFF0000, 0xFFFFFFFE, "-intel", "IntelHex", "-intel", "hex"},
    {"srec16_gaps", "-generate 0x0100 0x0900 -random -generate 0xF000 0xF010 -random", 0x0100,
     0xF00F, "-motorola", "SRecord", "-motorola", "s19"},
    {"srec24", "-generate 0x0FFF00 0x100200 -random", 0x0FFF00, 0x1001FF,
     "-motorola -address-length=3", "SRecord", "-motorola", "s28"},
    {"srec32_gaps",
     "-generate 0x80000000 0x80000800 -random -generate 0x80010000 0x80010010 "
     "-random",
     0x80000000, 0x8001000F, "-motorola -address-length=4", "SRecord", "-motorola", "s37"},
};

// srec_cat's binary image of low..high, holes filled with FFh, address low at byte 0.
std::string ReferenceImage(const TempDir& dir, const std::string& file, const char* format,
                           uint32_t low, uint32_t high) {
    const std::string bin = file + ".bin";
    // -fill 0xFF fills every hole in low..high. Its end is exclusive, hence high + 1, summed in 64
    // bits so that a high of FFFFFFFFh would not wrap to 0. -offset shifts the data down so that
    // address low lands at byte 0.
    const std::string command = "srec_cat " + file + " " + format + " -fill 0xFF " +
                                SrecCatNumber(low) + " " + SrecCatNumber(uint64_t{high} + 1) +
                                " -offset -" + SrecCatNumber(low) + " -o " + bin + " -binary";
    // Every call writes its standard error to the same ref.err, which the save loop reads right
    // after. On failure the error text comes back in place of the image, so the caller's size
    // check fails and shows it.
    if (RunCommand(command, dir.File("ref.err")) != 0)
        return "srec_cat failed: " + TempDir::Read(dir.File("ref.err"));
    return TempDir::Read(bin);
}

class SrecCat : public testing::TestWithParam<Image> {};

TEST_P(SrecCat, LoadsWhatItWritesAndWritesWhatItReads) {
    const Image& image = GetParam();
    TempDir dir;
    const std::string file = dir.File(std::string(image.name) + "." + image.extension);
    ASSERT_EQ(
        RunCommand("srec_cat " + std::string(image.generate) + " -o " + file + " " + image.output,
                   dir.File("gen.err")),
        0)
        << "is srec_cat installed? " << TempDir::Read(dir.File("gen.err"));
    const std::string reference =
        ReferenceImage(dir, file, image.readFormat, image.low, image.high);
    ASSERT_EQ(reference.size(), image.high - image.low + 1u) << reference.substr(0, 200);

    FileTypeWorld world;
    // A buffer as large as the reference and filled with FFh, like srec_cat's holes, so bytes that
    // the file leaves out compare equal.
    world.Reset(static_cast<uint32_t>(reference.size()), 0xFF);
    zuv::TNFileType& type = world.Type(image.library);
    // 0 and high − low are the buffer's first and last index, matching the file's range low..high.
    ASSERT_TRUE(type.LoadFile(file, image.low, image.high, 0, image.high - image.low))
        << type.GetErrorString();
    EXPECT_TRUE(world.Bytes() == reference);

    // A short and a long record length, so both layouts of our output are read back.
    for (const char* recordLength : {"16", "250"}) {
        world.SetProperty(type.TypeName(), "RecordLength", recordLength);
        const std::string ours = dir.File(std::string("ours.") + image.extension);
        // Each pass overwrites the same file, which is then checked against the image loaded from
        // srec_cat's own file.
        ASSERT_TRUE(type.SaveFile(ours, image.low, 0, 0, image.high - image.low))
            << type.GetErrorString();
        EXPECT_EQ(ReferenceImage(dir, ours, image.readFormat, image.low, image.high), reference)
            << recordLength;
        // ref.err holds what srec_cat printed while reading our file in the call above; anything
        // there counts as a warning even when the bytes match.
        EXPECT_EQ(TempDir::Read(dir.File("ref.err")), "") << "srec_cat warned";
    }
}

// Each instance is named after its row, so the names in the table must stay unique and valid as
// test names.
INSTANTIATE_TEST_SUITE_P(Images, SrecCat, testing::ValuesIn(images),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

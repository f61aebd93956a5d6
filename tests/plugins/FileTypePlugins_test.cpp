// The three file-type libraries through their entry points: what they declare, the range
// rules of loading and saving, properties read through the settings callback, and failures
// that leave the buffer as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/FileTypeHarness.h"
#include "support/TempDir.h"

using namespace zuv::test;

namespace {

struct Declared {
    const char* library;
    const char* typeName;
    const char* extensions;
    std::vector<std::string> properties;
};

TEST(FileTypeLibraries, DeclareNameExtensionsVersionAndProperties) {
    const Declared expected[] = {
        {"Binary", "Binary", "bin", {}},
        {"IntelHex", "Intel HEX", "hex,ihx", {"RecordLength INT 16"}},
        {"SRecord",
         "Motorola S-Record",
         "s19,s28,s37,srec,mot",
         {"RecordLength INT 16", "AddressWidth CHOICE auto auto,S1,S2,S3"}},
    };
    for (const Declared& d : expected) {
        const FileTypeLibrary library(d.library);
        EXPECT_STREQ(library.Entry<ZuvGetTypeNameFn>("GetTypeName")(), d.typeName);
        EXPECT_STREQ(library.Entry<ZuvGetDefaultExtFn>("GetDefaultExt")(), d.extensions);
        EXPECT_EQ(library.Entry<ZuvGetFrameStructVerFn>("GetFrameStructVer")(), 6);
        EXPECT_NE(library.Entry<ZuvGetShortTypeFn>("GetShortType"), nullptr);
        EXPECT_NE(library.Entry<ZuvGetIDStringFn>("GetIDString")()[0], '\0');
        // Twice, to see that the reset starts the enumeration over.
        for (int round = 0; round < 2; ++round) {
            library.Entry<ZuvResetPropPtrFn>("ResetPropPtr")();
            std::vector<std::string> seen;
            while (const PropStruct* p = library.Entry<ZuvGetPropertyFn>("GetProperty")()) {
                EXPECT_EQ(p->PropVersion, 1);
                const char* types[] = {"BOOL", "STRING", "INT", "FLOAT", "CHOICE"};
                std::string text =
                    std::string(p->PropName) + " " + types[p->PropType] + " " + p->PropDefault;
                if (p->PropType == ZUV_PROP_CHOICE)
                    text += std::string(" ") + p->PropChoices;
                seen.push_back(text);
            }
            EXPECT_EQ(seen, d.properties) << d.library;
        }
    }
}

struct RangeCase {
    uint32_t fileStart, fileEnd, bufferStart, bufferEnd;
    // Buffer address of file byte 0..7, or -1 where it does not arrive.
    std::vector<int> placed;
};

TEST(FileTypeLibraries, LoadingPlacesTheFileRangeAtBufferStartAndDropsPastBufferEnd) {
    TempDir dir;
    const std::string file = dir.Write("eight.bin", "\x10\x11\x12\x13\x14\x15\x16\x17");
    const RangeCase cases[] = {
        {0, 7, 0x100, 0x1FF, {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107}},
        {2, 5, 0x100, 0x1FF, {-1, -1, 0x100, 0x101, 0x102, 0x103, -1, -1}},
        {0, 0xFFFFFFFF, 0x100, 0x102, {0x100, 0x101, 0x102, -1, -1, -1, -1, -1}},
        {6, 100, 0, 0xFFFF, {-1, -1, -1, -1, -1, -1, 0, 1}},
    };
    const FileTypeLibrary library("Binary");
    for (const RangeCase& c : cases) {
        FileTypeWorld::Get().Reset(0x200);
        ASSERT_TRUE(library.Load(file, c.fileStart, c.fileEnd, c.bufferStart, c.bufferEnd))
            << library.Error();
        std::vector<uint8_t> expected(0x200, 0xEE);
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            if (c.placed[i] >= 0)
                expected[c.placed[i]] = static_cast<uint8_t>(0x10 + i);
        }
        EXPECT_EQ(FileTypeWorld::Get().buffer, expected) << c.fileStart << ".." << c.fileEnd;
    }
}

TEST(FileTypeLibraries, AFileWithNothingInRangeOrAFaultChangesNothing) {
    TempDir dir;
    struct Failing {
        const char* library;
        std::string file;
        uint32_t fileStart, fileEnd, bufferStart, bufferEnd;
        std::string error;
    };
    const Failing cases[] = {
        {"IntelHex", dir.Write("bad.hex", ":0100000041BE\n:0100010042BF\n:00000001FF\n"), 0, 0xFFFF,
         0, 0xFFFF, "bad.hex: line 2: checksum is BFh, expected BCh"},
        {"SRecord", dir.Write("far.s19", "S1040010AA41\nS9030000FC\n"), 0x20, 0xFFFF, 0, 0xFFFF,
         "far.s19: the file holds no data for file range 00000020h to 0000FFFFh, buffer range "
         "00000000h to 0000FFFFh"},
        {"Binary", dir.File("missing.bin"), 0, 0xFFFF, 0, 0xFFFF,
         "missing.bin: cannot open the file: No such file or directory"},
        {"Binary", dir.Write("one.bin", "A"), 0, 0, 0x10000000, 0x10000010,
         "one.bin: the data would reach buffer address 10000000h, past the buffer's limit of "
         "0FFFFFFFh"},
        {"Binary", dir.Write("two.bin", "AB"), 0, 1, 5, 4, "two.bin: the file holds no data for"},
    };
    for (const Failing& c : cases) {
        const FileTypeLibrary library(c.library);
        FileTypeWorld::Get().Reset(0x100);
        EXPECT_FALSE(library.Load(c.file, c.fileStart, c.fileEnd, c.bufferStart, c.bufferEnd));
        EXPECT_EQ(library.Error().substr(0, c.error.size()), c.error);
        EXPECT_EQ(FileTypeWorld::Get().buffer, std::vector<uint8_t>(0x100, 0xEE)) << c.error;
    }
}

TEST(FileTypeLibraries, SavingWritesBufferStartToEndFromFileStart) {
    TempDir dir;
    FileTypeWorld::Get().Reset(0x100);
    for (int i = 0; i < 0x100; ++i)
        FileTypeWorld::Get().buffer[i] = static_cast<uint8_t>(i);
    const FileTypeLibrary binary("Binary");
    ASSERT_TRUE(binary.Save(dir.File("out.bin"), 3, 0, 0x41, 0x43)) << binary.Error();
    EXPECT_EQ(TempDir::Read(dir.File("out.bin")), std::string("\0\0\0ABC", 6));

    const FileTypeLibrary hex("IntelHex");
    ASSERT_TRUE(hex.Save(dir.File("out.hex"), 0x8000, 0, 0x41, 0x42)) << hex.Error();
    EXPECT_EQ(TempDir::Read(dir.File("out.hex")), ":028000004142FB\r\n:00000001FF\r\n");

    EXPECT_FALSE(hex.Save(dir.File("none.hex"), 0, 0, 0x42, 0x41));
    EXPECT_EQ(hex.Error().rfind("none.hex: the buffer range ends below its start", 0), 0u);
}

TEST(FileTypeLibraries, SavingFollowsThePropertiesInTheSettings) {
    TempDir dir;
    FileTypeWorld& world = FileTypeWorld::Get();
    world.Reset(0x40);
    const FileTypeLibrary hex("IntelHex");
    world.settings["FTProperty.Intel HEX.RecordLength"] = "4";
    ASSERT_TRUE(hex.Save(dir.File("four.hex"), 0, 0, 0, 7)) << hex.Error();
    EXPECT_EQ(TempDir::Read(dir.File("four.hex")).substr(0, 9), ":04000000");

    const FileTypeLibrary srec("SRecord");
    world.settings["FTProperty.Motorola S-Record.AddressWidth"] = "s3";
    ASSERT_TRUE(srec.Save(dir.File("wide.s37"), 0, 0, 0, 3)) << srec.Error();
    EXPECT_EQ(TempDir::Read(dir.File("wide.s37")).substr(12, 4), "S309");

    world.settings["FTProperty.Motorola S-Record.RecordLength"] = "1x";
    EXPECT_FALSE(srec.Save(dir.File("bad.s19"), 0, 0, 0, 3));
    EXPECT_EQ(srec.Error(), "bad.s19: the property \"Record length\" is \"1x\", not a whole number "
                            "from 1 to 250");
}

TEST(FileTypeLibraries, WithoutAFrameworkStructureLoadingFailsPlainly) {
    TempDir dir;
    const std::string file = dir.Write("a.bin", "A");
    const FileTypeLibrary library("Binary");
    library.Entry<ZuvAcceptFrameStructFn>("AcceptFrameStruct")(nullptr);
    EXPECT_FALSE(library.Load(file, 0, 0, 0, 0));
    EXPECT_EQ(library.Error(), "a.bin: the program gave no buffer access to this file type");
    library.Accept();
    FileTypeWorld::Get().Reset(1);
    EXPECT_TRUE(library.Load(file, 0, 0, 0, 0));
    EXPECT_EQ(FileTypeWorld::Get().buffer[0], 'A');
}

TEST(FileTypeLibraries, AMissingTerminationRecordIsLoggedAsAWarning) {
    TempDir dir;
    const std::string file = dir.Write("open.s19", "S1040010AA41\n");
    const FileTypeLibrary library("SRecord");
    FileTypeWorld::Get().Reset(0x20);
    ASSERT_TRUE(library.Load(file, 0, 0xFFFF, 0, 0xFFFF)) << library.Error();
    EXPECT_EQ(FileTypeWorld::Get().buffer[0x10], 0xAA);
    ASSERT_EQ(FileTypeWorld::Get().log.size(), 1u);
    EXPECT_EQ(FileTypeWorld::Get().log[0].rfind("1 open.s19: line 2: no termination record", 0),
              0u);
}

} // namespace

// The three file-type libraries as the program loads them: what they declare, the range rules
// of loading and saving, properties read through the settings callback, and failures that
// leave the buffer as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

#include "plugins/FileTypeHarness.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

using namespace zuv::test;

namespace {

// One row of expected declarations per library; each property is written as the enumeration loop
// below builds it: name, type word, default, and for a choice the comma-separated choices.
struct Declared {
    const char* library;
    const char* typeName;
    const char* extensions;
    std::vector<std::string> properties;
};

// Each library is checked twice over: through the loaded world's type and through its own entries
// called directly, so the two must agree on the type name.
TEST(FileTypeLibraries, DeclareNameExtensionsVersionAndProperties) {
    const Declared expected[] = {
        {"Binary", "Binary", "bin", {}},
        {"IntelHex", "Intel HEX", "hex,ihx", {"RecordLength INT 16"}},
        {"SRecord",
         "Motorola S-Record",
         "s19,s28,s37,srec,mot",
         {"RecordLength INT 16", "AddressWidth CHOICE auto auto,S1,S2,S3"}},
    };
    const FileTypeWorld world;
    for (const Declared& d : expected) {
        // Entry casts a named entry to the given function type, and the calls below invoke it at
        // once; only GetShortType is checked for presence without being called.
        const FileTypeEntries library(d.library);
        EXPECT_EQ(world.Type(d.library).TypeName(), d.typeName);
        EXPECT_STREQ(library.Entry<FileTypeGetTypeNameFn>("GetTypeName")(), d.typeName);
        EXPECT_STREQ(library.Entry<FileTypeGetDefaultExtFn>("GetDefaultExt")(), d.extensions);
        EXPECT_EQ(library.Entry<FileTypeGetFrameStructVerFn>("GetFrameStructVer")(), 6);
        EXPECT_NE(library.Entry<FileTypeGetShortTypeFn>("GetShortType"), nullptr);
        // Only a non-empty ID string is required; its content is not fixed.
        EXPECT_NE(library.Entry<FileTypeGetIDStringFn>("GetIDString")()[0], '\0');
        // Twice, to see that the reset starts the enumeration over.
        for (int round = 0; round < 2; ++round) {
            library.Entry<FileTypeResetPropPtrFn>("ResetPropPtr")();
            std::vector<std::string> seen;
            // GetProperty hands out one property per call and null after the last, so the loop
            // ends on null.
            while (const PropStruct* p = library.Entry<FileTypeGetPropertyFn>("GetProperty")()) {
                EXPECT_EQ(p->PropVersion, 1);
                // Indexed by PropType, so the names must stand in the order of the type values,
                // zero first.
                const char* types[] = {"BOOL", "STRING", "INT", "FLOAT", "CHOICE"};
                std::string text =
                    std::string(p->PropName) + " " + types[p->PropType] + " " + p->PropDefault;
                // Only a choice property carries a choice list, giving for example "AddressWidth
                // CHOICE auto auto,S1,S2,S3".
                if (p->PropType == ZUV_PROP_CHOICE)
                    text += std::string(" ") + p->PropChoices;
                seen.push_back(text);
            }
            EXPECT_EQ(seen, d.properties) << d.library;
        }
    }
}

// Both ranges are inclusive at each end, as in every case below.
struct RangeCase {
    uint32_t fileStart, fileEnd, bufferStart, bufferEnd;
    // Buffer address of file byte 0..7, or -1 where it does not arrive.
    std::vector<int> placed;
};

// Traced cases: file 2..5 into buffer 0x100 puts byte 12h at 0x100. A file end of FFFFFFFFh with
// buffer 0x100..0x102 keeps just three bytes and drops the rest. File 6..100 starts at 0 and stops
// at the file's eighth byte: an end past the file's size is no error.
TEST(FileTypeLibraries, LoadingPlacesTheFileRangeAtBufferStartAndDropsPastBufferEnd) {
    TempDir dir;
    const std::string file = dir.Write("eight.bin", "\x10\x11\x12\x13\x14\x15\x16\x17");
    const RangeCase cases[] = {
        {0, 7, 0x100, 0x1FF, {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107}},
        {2, 5, 0x100, 0x1FF, {-1, -1, 0x100, 0x101, 0x102, 0x103, -1, -1}},
        {0, 0xFFFFFFFF, 0x100, 0x102, {0x100, 0x101, 0x102, -1, -1, -1, -1, -1}},
        {6, 100, 0, 0xFFFF, {-1, -1, -1, -1, -1, -1, 0, 1}},
    };
    FileTypeWorld world;
    zuv::TNFileType& binary = world.Type("Binary");
    for (const RangeCase& c : cases) {
        // Each case starts from 0x200 bytes of EEh, so any byte the load did not place still reads
        // EEh.
        world.Reset(0x200, 0xEE);
        ASSERT_TRUE(binary.LoadFile(file, c.fileStart, c.fileEnd, c.bufferStart, c.bufferEnd))
            << binary.GetErrorString();
        std::string expected(0x200, '\xEE');
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            if (c.placed[i] >= 0)
                expected[c.placed[i]] = static_cast<char>(0x10 + i);
        }
        EXPECT_EQ(world.Bytes(), expected) << c.fileStart << ".." << c.fileEnd;
    }
}

// Every case must fail, report an error starting with the given text, and leave the buffer byte
// for byte as it was, even when records were stored before the fault was found.
TEST(FileTypeLibraries, AFileWithNothingInRangeOrAFaultChangesNothing) {
    TempDir dir;
    struct Failing {
        const char* library;
        std::string file;
        uint32_t fileStart, fileEnd, bufferStart, bufferEnd;
        std::string error;
    };
    // In bad.hex the second record sums to 01+00+01+00+42 = 44h, whose two's complement is BCh,
    // not the BFh it carries. In high.hex the type-04 record sets the upper address half to 8000h,
    // putting the data at 80000000h.
    const Failing cases[] = {
        {"IntelHex", dir.Write("bad.hex", ":0100000041BE\n:0100010042BF\n:00000001FF\n"), 0, 0xFFFF,
         0, 0xFFFF, "bad.hex: line 2: checksum is BFh, expected BCh"},
        {"SRecord", dir.Write("far.s19", "S1040010AA41\nS9030000FC\n"), 0x20, 0xFFFF, 0, 0xFFFF,
         "far.s19: the file's data lies outside the buffer: it is at file addresses 00000010h to "
         "00000010h, while file range 00000020h to 0000FFFFh, buffer range 00000000h to "
         "0000FFFFh takes file addresses 00000020h to 0000FFFFh; set the file start to place it"},
        {"IntelHex", dir.Write("high.hex", ":0200000480007A\n:02000000AABB99\n:00000001FF\n"), 0,
         0xFFFFFFFF, 0, 0xFFFF,
         "high.hex: the file's data lies outside the buffer: it is at file addresses 80000000h to "
         "80000001h, while file range 00000000h to FFFFFFFFh, buffer range 00000000h to "
         "0000FFFFh takes file addresses 00000000h to 0000FFFFh"},
        {"SRecord", dir.Write("empty.s19", "S0030000FC\nS9030000FC\n"), 0, 0xFFFF, 0, 0xFFFF,
         "empty.s19: the file holds no data"},
        // Found once the first two records have landed.
        {"IntelHex",
         dir.Write("two.hex", ":0100100041AE\n:01002000429D\n:0100100043AC\n:00000001FF\n"), 0,
         0xFFFF, 0, 0xFFFF, "two.hex: line 3: address 0010h is given 43h here but 41h on line 1"},
        {"Binary", dir.File("missing.bin"), 0, 0xFFFF, 0, 0xFFFF,
         "missing.bin: cannot open the file: No such file or directory"},
        {"Binary", dir.Write("one.bin", "A"), 0, 0, 0x10000000, 0x10000010,
         "one.bin: the data would reach buffer address 10000000h, past the buffer's limit of "
         "0FFFFFFFh"},
        {"Binary", dir.Write("two.bin", "AB"), 0, 1, 5, 4,
         "two.bin: the file's data lies outside the buffer: it is at file addresses 00000000h to "
         "00000001h, while file range 00000000h to 00000001h, buffer range 00000005h to "
         "00000004h takes no file address"},
    };
    // One world serves all cases; only the buffer is reset between them.
    FileTypeWorld world;
    for (const Failing& c : cases) {
        zuv::TNFileType& type = world.Type(c.library);
        world.Reset(0x100, 0xEE);
        EXPECT_FALSE(type.LoadFile(c.file, c.fileStart, c.fileEnd, c.bufferStart, c.bufferEnd));
        // Compared as a prefix, so the message may go on after the text given.
        EXPECT_EQ(type.GetErrorString().substr(0, c.error.size()), c.error);
        EXPECT_EQ(world.Bytes(), std::string(0x100, '\xEE')) << c.error;
    }
}

// A file that is no regular file is refused at once by every delivered type, which names its
// kind: a named pipe that nobody writes is not waited for. A /proc file is a regular file that
// gives its size as 0: it is refused, its name in the reason, without waiting either.
TEST(FileTypeLibraries, AFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempDir dir;
    // NonRegularFiles makes the non-regular files in the directory, each with a path and the kind
    // the error is expected to name.
    const NonRegularFiles files(dir);
    FileTypeWorld world;
    for (const char* library : {"IntelHex", "SRecord", "Binary"}) {
        zuv::TNFileType& type = world.Type(library);
        for (const NonRegularFiles::TFile& file : files.All()) {
            world.Reset(0x100, 0xEE);
            EXPECT_FALSE(type.LoadFile(file.path, 0, 0xFF, 0, 0xFF));
            EXPECT_EQ(type.GetErrorString(), std::filesystem::path(file.path).filename().string() +
                                                 ": it is " + file.kind + ", not a regular file")
                << library;
            EXPECT_EQ(world.Bytes(), std::string(0x100, '\xEE')) << library << " " << file.path;
        }
        world.Reset(0x100, 0xEE);
        // Only the "status: " prefix is required here, since the reason's wording for this case is
        // not fixed.
        EXPECT_FALSE(type.LoadFile("/proc/self/status", 0, 0xFF, 0, 0xFF));
        EXPECT_TRUE(type.GetErrorString().starts_with("status: ")) << type.GetErrorString();
        EXPECT_EQ(world.Bytes(), std::string(0x100, '\xEE')) << library;
    }
    // Checked after every library has tried every file, so a single blocking open would show.
    EXPECT_FALSE(files.PipeWasStuck());
}

// Buffer byte i is set to i, so buffer 0x41..0x43 reads "ABC".
TEST(FileTypeLibraries, SavingWritesBufferStartToEndFromFileStart) {
    TempDir dir;
    FileTypeWorld world;
    for (uint32_t i = 0; i < 0x100; ++i)
        world.Buffer().WriteByte(i, static_cast<uint8_t>(i));
    zuv::TNFileType& binary = world.Type("Binary");
    // File start 3 puts three zero bytes before the data: six bytes in all.
    ASSERT_TRUE(binary.SaveFile(dir.File("out.bin"), 3, 0, 0x41, 0x43)) << binary.GetErrorString();
    EXPECT_EQ(TempDir::Read(dir.File("out.bin")), std::string("\0\0\0ABC", 6));

    zuv::TNFileType& hex = world.Type("IntelHex");
    ASSERT_TRUE(hex.SaveFile(dir.File("out.hex"), 0x8000, 0, 0x41, 0x42)) << hex.GetErrorString();
    // Checksum traced: 02+80+00+00+41+42 = 105h, low byte 05h, two's complement FBh. Saved lines
    // end in CRLF.
    EXPECT_EQ(TempDir::Read(dir.File("out.hex")), ":028000004142FB\r\n:00000001FF\r\n");

    EXPECT_FALSE(hex.SaveFile(dir.File("none.hex"), 0, 0, 0x42, 0x41));
    // rfind at position 0 tests only that the message starts with this text.
    EXPECT_EQ(hex.GetErrorString().rfind("none.hex: the buffer range ends below its start", 0), 0u);
}

// A file larger than the process may write stops a save half-way.
class FileSizeLimit {
public:
    // Lowers the soft file-size limit for the life of the object and restores it in the
    // destructor; copying is deleted so the restore happens once.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with "File too large" instead of
        // ending the test process; the previous handler is kept for the destructor.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starts from the saved limits and changes only the soft one, leaving the hard limit as it
        // was.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force before the constructor ran.
    rlimit saved_{};
    // The SIGXFSZ handler in force before the constructor ran.
    void (*signal_)(int) = SIG_DFL;
};

// Buffer 0..1FFFFFh is 2 MiB, twice the 1 MiB limit even as raw binary, so every format fails part
// way; the old 100000-byte file must come out unchanged.
TEST(FileTypeLibraries, ASaveThatFailsHalfWayLeavesTheOldFileWhole) {
    TempDir dir;
    FileTypeWorld world;
    world.Reset(0x200000, 0x5A);
    const std::string old(100000, 'o');
    for (const char* library : {"IntelHex", "SRecord", "Binary"}) {
        const std::string path = dir.Write(std::string("old.") + library, old);
        zuv::TNFileType& type = world.Type(library);
        {
            // Scoped so the limit is lifted before the file is read back.
            const FileSizeLimit limit(1024 * 1024);
            EXPECT_FALSE(type.SaveFile(path, 0, 0, 0, 0x1FFFFF));
        }
        EXPECT_NE(type.GetErrorString().find("cannot write the file: File too large"),
                  std::string::npos)
            << type.GetErrorString();
        EXPECT_EQ(TempDir::Read(path), old) << library;
    }
    // Nothing is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              3);
}

// Saving through a symlink must leave the link in place, put the new content in its target, and
// keep the target's mode.
TEST(FileTypeLibraries, ASaveReplacesTheFileALinkNamesAndKeepsItsMode) {
    TempDir dir;
    FileTypeWorld world;
    world.Reset(0x100, 0x41);
    const std::string target = dir.Write("target.bin", "old old old");
    ::chmod(target.c_str(), 0640);
    const std::string link = dir.File("link.bin");
    std::filesystem::create_symlink(target, link);
    zuv::TNFileType& binary = world.Type("Binary");
    ASSERT_TRUE(binary.SaveFile(link, 0, 0, 0, 3)) << binary.GetErrorString();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Buffer 0..3 is four 41h bytes; the exact match shows the 11-byte old content was replaced,
    // not overwritten at the front.
    EXPECT_EQ(TempDir::Read(target), "AAAA");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(FileTypeLibraries, ASaveToADeviceWritesItInsteadOfReplacingIt) {
    TempDir dir;
    // A node of its own for the null device, so that a fault replaces only that.
    const std::string device = dir.File("null");
    // Major 1, minor 3 is the null device on Linux; mknod fails without root, and the test is
    // skipped.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    FileTypeWorld world;
    zuv::TNFileType& binary = world.Type("Binary");
    ASSERT_TRUE(binary.SaveFile(device, 0, 0, 0, 3)) << binary.GetErrorString();
    struct stat info {};
    ASSERT_EQ(::stat(device.c_str(), &info), 0);
    // Still a character device afterwards: the save wrote through the node and did not put a
    // regular file in its place.
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Properties are set under the type name, not the library name, and stay set in the world for
// later saves.
TEST(FileTypeLibraries, SavingFollowsThePropertiesInTheSettings) {
    TempDir dir;
    FileTypeWorld world;
    world.Reset(0x40, 0xEE);
    zuv::TNFileType& hex = world.Type("IntelHex");
    world.SetProperty("Intel HEX", "RecordLength", "4");
    ASSERT_TRUE(hex.SaveFile(dir.File("four.hex"), 0, 0, 0, 7)) << hex.GetErrorString();
    // With RecordLength 4, the eight bytes 0..7 start with a four-byte record.
    EXPECT_EQ(TempDir::Read(dir.File("four.hex")).substr(0, 9), ":04000000");

    zuv::TNFileType& srec = world.Type("SRecord");
    // Given in lower case, yet taken as the S3 choice, as the expected record shows.
    world.SetProperty("Motorola S-Record", "AddressWidth", "s3");
    ASSERT_TRUE(srec.SaveFile(dir.File("wide.s37"), 0, 0, 0, 3)) << srec.GetErrorString();
    // S309 is an S3 record of nine bytes: four address bytes, four data bytes, one checksum.
    EXPECT_EQ(TempDir::Read(dir.File("wide.s37")).substr(12, 4), "S309");

    world.SetProperty("Motorola S-Record", "RecordLength", "1x");
    EXPECT_FALSE(srec.SaveFile(dir.File("bad.s19"), 0, 0, 0, 3));
    // The message names the property by its display name and gives the allowed range 1 to 250.
    EXPECT_EQ(srec.GetErrorString(), "bad.s19: the property \"Record length\" is \"1x\", not a "
                                     "whole number from 1 to 250");
}

TEST(FileTypeLibraries, WithoutAFrameworkStructureLoadingFailsPlainly) {
    TempDir dir;
    const std::string file = dir.Write("a.bin", "A");
    FileTypeWorld world;
    zuv::TNFileType& binary = world.Type("Binary");
    const FileTypeEntries library("Binary");
    // With Accept(false) the library gets no buffer access; Accept() below gives it back, and the
    // next load succeeds, so a refusal leaves the type usable.
    library.Accept(false);
    EXPECT_FALSE(binary.LoadFile(file, 0, 0, 0, 0));
    EXPECT_EQ(binary.GetErrorString(),
              "a.bin: the program gave no buffer access to this file type");
    library.Accept();
    // A one-byte buffer is enough for the single byte 'A'.
    world.Reset(1, 0xEE);
    EXPECT_TRUE(binary.LoadFile(file, 0, 0, 0, 0));
    EXPECT_EQ(world.Bytes(), "A");
}

// Each file here loads despite its doubt: AAh reaches 10h, and exactly one warning is logged.
TEST(FileTypeLibraries, WhatALoadDoubtsIsLoggedAsAWarningNamingFileAndLine) {
    using namespace std::string_literals;
    TempDir dir;
    struct Doubt {
        const char* library;
        std::string file;
        const char* warning;
    };
    // The padded case uses a std::string literal so its NUL bytes are kept; a plain literal would
    // end at the first NUL.
    const Doubt cases[] = {
        {"SRecord", dir.Write("open.s19", "S1040010AA41\n"),
         "): open.s19: line 2: no termination record"},
        {"SRecord", dir.Write("joined.s19", "S1040010AA41\nS9030000FC\nS1040020AB30\n"),
         "): joined.s19: line 3: records follow the termination record on line 2"},
        {"IntelHex", dir.Write("open.hex", ":01001000AA45\n"),
         "): open.hex: line 2: no end-of-file record (01)"},
        {"IntelHex", dir.Write("tail.hex", ":01001000AA45\n:00000001FF\n:01002000BB24\n"),
         "): tail.hex: line 3: ignored with all that follows"},
        {"SRecord", dir.Write("tail.s19", "S1040010AA41\r\nS9030000FC\r\n\x1A\r\ntext\r\n"),
         "): tail.s19: line 3: skipped with every other line that is no record after the "
         "termination record on line 2"},
        {"SRecord", dir.Write("padded.s19", "S1040010AA41\r\nS5030001FB\r\n\0\0\0\0"s),
         "): padded.s19: line 3: skipped with every other line that is no record after the count "
         "record on line 2"},
    };
    for (const Doubt& c : cases) {
        // A fresh world per case, so the log holds only this load's line.
        FileTypeWorld world;
        world.Reset(0x20, 0xEE);
        zuv::TNFileType& type = world.Type(c.library);
        ASSERT_TRUE(type.LoadFile(c.file, 0, 0xFFFF, 0, 0xFFFF)) << type.GetErrorString();
        EXPECT_EQ(world.Buffer().ReadByte(0x10), 0xAA) << c.file;
        // The log takes lines of level 0 and 1 only.
        ASSERT_EQ(world.Lines().lines.size(), 1u) << c.file;
        // Has matches a substring; each expected text starts at "): ", leaving out whatever the
        // log puts before the file name.
        EXPECT_TRUE(world.Lines().Has(c.warning)) << world.Lines().lines[0];
    }
}

// What a load of the file shows: "refused: " and the reason, or the warnings in the log, each
// without what comes before the file's name; "" for a load without a word.
std::string LoadOutcome(FileTypeWorld& world, const std::string& library, const std::string& path) {
    // Strips "name: " from an error, the name plus two characters, and "): name: " and all before
    // it from each log line.
    const std::string name = std::filesystem::path(path).filename();
    zuv::TNFileType& type = world.Type(library);
    // The log is cleared first, as the caller's world is reused from load to load.
    world.Lines().lines.clear();
    if (!type.LoadFile(path, 0, 0xFFFF, 0, 0xFFFF))
        return "refused: " + type.GetErrorString().substr(name.size() + 2);
    const std::string marker = "): " + name + ": ";
    std::string outcome;
    for (const std::string& line : world.Lines().lines)
        outcome += (outcome.empty() ? "" : "; ") + line.substr(line.find(marker) + marker.size());
    return outcome;
}

// How a file may end, and what a load makes of nothing after that end, of the end-of-text mark
// DOS tools end a text with (a lone Ctrl-Z, with nothing but blank lines after it), of other
// padding (NULs, a Ctrl-Z among other characters or followed by text) and of a data record after
// it (BBh at 20h): each outcome as LoadOutcome gives it. The first line after the records is
// line 4.
struct Ending {
    // The library loading each file; the other fields are the outcomes for the four tails, and
    // dataLoaded tells whether the BBh record after the end reaches 20h.
    const char* library;
    const char* records; // AAh at 10h and the records that end the file, in CRLF lines
    std::string alone;
    std::string marked;
    std::string padded;
    std::string data;
    bool dataLoaded;
};

// Each ending is tried in CRLF and in LF lines with no tail, each mark, each padding, and a data
// record; an end-of-file record makes Intel HEX ignore what follows, while S-records after a
// termination record are still loaded.
TEST(FileTypeLibraries, WhatFollowsTheLastRecordIsWarnedOfOrRefused) {
    const std::string afterEnd = "line 4: ignored with all that follows, as it comes after the "
                                 "end-of-file record on line 3";
    const std::string afterTermination = "line 4: skipped with every other line that is no record "
                                         "after the termination record on line 3";
    const std::string afterCount = "line 4: skipped with every other line that is no record after "
                                   "the count record on line 3";
    const std::string followers =
        "line 4: records follow the termination record on line 3; their data is loaded too";
    const std::string open = " no termination record (S7, S8 or S9); is the file complete?";
    const std::string mark = "line 4: skipped as the end-of-text mark (Ctrl-Z); ";
    const Ending endings[] = {
        {"IntelHex", ":01001000AA45\r\n:0100110000EE\r\n:00000001FF\r\n", "", afterEnd, afterEnd,
         afterEnd, false},
        {"IntelHex", ":01001000AA45\r\n:0100110000EE\r\n:0100120000ED\r\n",
         "line 4: no end-of-file record (01); is the file complete?",
         mark + "line 5: no end-of-file record (01); is the file complete?",
         "refused: line 4: record does not begin with ':'",
         "line 5: no end-of-file record (01); is the file complete?", true},
        {"SRecord", "S00600004844521B\r\nS1040010AA41\r\nS9030000FC\r\n", "", afterTermination,
         afterTermination, followers, true},
        {"SRecord", "S00600004844521B\r\nS1040010AA41\r\nS804000000FB\r\n", "", afterTermination,
         afterTermination, followers, true},
        {"SRecord", "S00600004844521B\r\nS1040010AA41\r\nS70500000000FA\r\n", "", afterTermination,
         afterTermination, followers, true},
        {"SRecord", "S1040010AA41\r\nS5030001FB\r\nS9030000FC\r\n", "", afterTermination,
         afterTermination, followers, true},
        {"SRecord", "S00600004844521B\r\nS1040010AA41\r\nS5030001FB\r\n", "", afterCount,
         afterCount, "line 5:" + open, true},
        {"SRecord", "S00600004844521B\r\nS1040010AA41\r\nS604000001FA\r\n", "", afterCount,
         afterCount, "line 5:" + open, true},
        {"SRecord", "S00600004844521B\r\nS1040010AA41\r\nS1040011AA40\r\n", "line 4:" + open,
         mark + "line 5:" + open, "refused: line 4: record does not begin with 'S'",
         "line 5:" + open, true},
    };
    using namespace std::string_literals;
    // A lone Ctrl-Z, alone or followed by blank or whitespace-only lines.
    const std::string marks[] = {"\x1A", "\x1A\r\n", "\x1A\n\r\n", "\x1A \t\r\n \r\n\r\n"};
    // Written with the s suffix so the NUL bytes stay in the strings.
    const std::string paddings[] = {"\0\0\0\0"s, "\x1A\0\0\0"s,      "\x1A\x1A",
                                    " \x1A\r\n", "\x1A\r\ntext\r\n", "\x1A\r\n\r\n\x1A\r\n"};
    TempDir dir;
    FileTypeWorld world;
    int files = 0;
    for (const Ending& e : endings) {
        const bool hex = std::string(e.library) == "IntelHex";
        // Both put BBh at 20h. Intel checksum: 01+00+20+00+BB = DCh, two's complement 24h.
        // S-record: 04+00+20+BB = DFh, ones' complement 20h.
        const std::string data = hex ? ":01002000BB24\r\n" : "S1040020BB20\r\n";
        for (const bool crlf : {true, false}) {
            // Each file a name of its own: the log would fold a warning repeated word for word.
            const auto write = [&](const std::string& tail) {
                std::string text = e.records + tail;
                // For LF lines the CR of each CRLF is erased until none is left; when crlf is true
                // the condition stops at once and nothing changes.
                for (std::size_t at; !crlf && (at = text.find("\r\n")) != std::string::npos;)
                    text.erase(at, 1);
                return dir.Write("end" + std::to_string(++files) + ".txt", text);
            };
            SCOPED_TRACE(std::string(e.records) + (crlf ? "" : " in LF lines"));
            world.Reset(0x30, 0xEE);
            // With nothing after the records, AAh must still arrive at 10h.
            EXPECT_EQ(LoadOutcome(world, e.library, write("")), e.alone);
            EXPECT_EQ(world.Buffer().ReadByte(0x10), 0xAA);
            for (const std::string& tail : marks) {
                world.Reset(0x30, 0xEE);
                EXPECT_EQ(LoadOutcome(world, e.library, write(tail)), e.marked)
                    << testing::PrintToString(tail);
                EXPECT_EQ(world.Buffer().ReadByte(0x10), 0xAA);
            }
            // Only the outcome is compared here; the buffer is neither reset nor read back.
            for (const std::string& padding : paddings)
                EXPECT_EQ(LoadOutcome(world, e.library, write(padding)), e.padded)
                    << testing::PrintToString(padding);
            world.Reset(0x30, 0xEE);
            EXPECT_EQ(LoadOutcome(world, e.library, write(data)), e.data);
            // The BBh record after the end lands or not according to the ending's dataLoaded.
            EXPECT_EQ(world.Buffer().ReadByte(0x20), e.dataLoaded ? 0xBB : 0xEE);
        }
    }
}

// The type-04 record sets the upper half to FFFFh, so the data sits at FFFFFFFEh..FFFFFFFFh, the
// very top. With file FFFF0000h mapped to buffer 0, it lands at FFFEh and FFFFh, and FFFDh keeps
// EEh.
TEST(FileTypeLibraries, LoadsTheVeryTopFileAddressesAndRecordsAfterTheEnd) {
    TempDir dir;
    FileTypeWorld world;
    world.Reset(0x10000, 0xEE);
    zuv::TNFileType& hex = world.Type("IntelHex");
    const std::string top = dir.Write("top.hex", ":02000004FFFFFC\n:02FFFE00AABB9C\n:00000001FF\n");
    ASSERT_TRUE(hex.LoadFile(top, 0xFFFF0000, 0xFFFFFFFF, 0, 0xFFFF)) << hex.GetErrorString();
    EXPECT_EQ(world.Bytes().substr(0xFFFD), "\xEE\xAA\xBB");

    world.Reset(0x30, 0xEE);
    // Two termination records: the data record after the first still loads, and AAh and BBh both
    // arrive.
    const std::string joined =
        dir.Write("joined.s19", "S1040010AA41\nS9030000FC\nS1040020BB20\nS9030000FC\n");
    ASSERT_TRUE(world.Type("SRecord").LoadFile(joined, 0, 0xFFFF, 0, 0xFFFF));
    std::string expected(0x30, '\xEE');
    expected[0x10] = '\xAA';
    expected[0x20] = '\xBB';
    EXPECT_EQ(world.Bytes(), expected);
}

} // namespace

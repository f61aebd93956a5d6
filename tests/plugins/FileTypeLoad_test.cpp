// Loads as the file-type libraries run them, in this process so that a test can change the file
// at a known point of the load: a file that changes while it loads fails and leaves the buffer
// as it was, and a binary load reads only what its range needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Binary/TBinaryFormat.h"
#include "IntelHex/IntelHex.h"
#include "IntelHex/TIntelHexFormat.h"
#include "SRecord/SRecord.h"
#include "SRecord/TSRecordFormat.h"
#include "filetype/TFileTypePlugin.h"
#include "filetype/load/TFileReader.h"
#include "framework/buffer/TBufferJournal.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/FrameworkStructBuilder.h"
#include "framework/settings/TZUVConfig.h"
#include "plugins/FileTypeHarness.h"
#include "support/TempDir.h"

using namespace zuv::filetype;
using zuv::test::FileTypeWorld;
using zuv::test::TempDir;

namespace {

std::vector<uint8_t> RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// A file-type library's shared part around one format, given the program's own structure.
class Library {
public:
    // `heldTextLimit` 0 reads every file twice, as a large one is read.
    explicit Library(const TFileFormat& format,
                     uint64_t heldTextLimit = TFileTypePlugin::DefaultHeldTextLimit)
        : plugin_(format, heldTextLimit) {
        plugin_.AcceptFramework(zuv::BuildFrameworkStruct(TFileTypePlugin::FrameworkVersion).get());
    }
    bool Load(const std::string& path, uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
              uint32_t bufferEnd) {
        return plugin_.Load(path.c_str(), static_cast<int32_t>(fileStart),
                            static_cast<int32_t>(fileEnd), static_cast<int32_t>(bufferStart),
                            static_cast<int32_t>(bufferEnd));
    }
    std::string Error() const { return plugin_.ErrorText(); }

private:
    TFileTypePlugin plugin_;
};

// Runs `change` once, when the load has read `after` bytes of the file (counted over both of
// its readings), and counts what it read; no hook once it goes.
class ReadWatch {
public:
    explicit ReadWatch(uint64_t after = UINT64_MAX, std::function<void()> change = {}) {
        TFileReader::SetReadHook([this, after, change](const std::string&, uint64_t done) {
            most_ = std::max(most_, done);
            if (done >= after && !changed_ && change) {
                changed_ = true;
                change();
            }
        });
    }
    ~ReadWatch() { TFileReader::SetReadHook({}); }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool Changed() const { return changed_; }
    uint64_t Most() const { return most_; }

private:
    bool changed_ = false;
    uint64_t most_ = 0;
};

// Gives the file a modification time long ago, `nanoseconds` into one second.
void Stamp(const std::string& path, long nanoseconds = 0) {
    const timespec times[2] = {{1000000000, nanoseconds}, {1000000000, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Written long ago, so that a change now shows in the modification time.
std::string WriteOld(const TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.Write(name, bytes);
    Stamp(path);
    return path;
}

void Truncate(const std::string& path, uint64_t size) {
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

// Writes `bytes` over the file's start, in place.
void Overwrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

struct ChangeCase {
    const char* name;
    const TFileFormat& format;
    uint64_t heldTextLimit;
    std::string file;
    uint64_t after;
    std::function<void()> change;
    const char* reason;
};

TEST(FileTypeLoad, AFileThatChangesWhileItLoadsFailsAndLeavesTheBuffer) {
    TempDir dir;
    const std::vector<uint8_t> data = RandomBytes(0x100000, 1);
    const std::vector<uint8_t> other = RandomBytes(0x100000, 2);
    const std::string hex = FormatIntelHex(data, 0, 16);
    const std::string newHex = FormatIntelHex(other, 0, 16);
    const std::string srec = FormatSRecord(data, 0, 32, TAddressWidth::S3);
    // A line end after the first MiB.
    const uint64_t cut = hex.find('\n', 0x100000) + 1;
    const auto writeFiles = [&] {
        WriteOld(dir, "a.hex", hex);
        WriteOld(dir, "b.hex", hex);
        WriteOld(dir, "c.s37", srec);
        WriteOld(dir, "d.bin", std::string(data.begin(), data.end()));
    };
    const std::string hexPath = dir.File("a.hex");
    const std::string newHexPath = dir.File("b.hex");
    const std::string srecPath = dir.File("c.s37");
    const std::string binPath = dir.File("d.bin");
    const char* shorter = "it had ";
    const char* written = "it was written to after it was opened";
    const char* unlike = "its content is no longer what was checked";
    // Rewritten in place with the same size, then given back its old time, or one within the
    // same second, as a coarse-time file system does by itself.
    const auto rewrite = [&](long nanoseconds) {
        return [&, nanoseconds] {
            Overwrite(newHexPath, newHex);
            Stamp(newHexPath, nanoseconds);
        };
    };
    const uint64_t held = TFileTypePlugin::DefaultHeldTextLimit;
    const ChangeCase cases[] = {
        {"hex held, cut", IntelHexFormat(), held, hexPath, 0x80000, [&] { Truncate(hexPath, cut); },
         shorter},
        {"hex held, rewritten", IntelHexFormat(), held, newHexPath, 0x80000,
         [&] { Overwrite(newHexPath, newHex); }, written},
        {"hex cut while checked", IntelHexFormat(), 0, hexPath, 0x80000,
         [&] { Truncate(hexPath, cut); }, shorter},
        {"hex cut while landing", IntelHexFormat(), 0, hexPath, hex.size() + 0x80000,
         [&] { Truncate(hexPath, cut); }, shorter},
        {"hex rewritten while checked", IntelHexFormat(), 0, newHexPath, 0x80000,
         [&] { Overwrite(newHexPath, newHex); }, written},
        {"hex rewritten while landing", IntelHexFormat(), 0, newHexPath, hex.size() + 0x80000,
         [&] { Overwrite(newHexPath, newHex); }, written},
        {"hex held, rewritten within its second", IntelHexFormat(), held, newHexPath, 0x80000,
         rewrite(1), written},
        {"hex rewritten between readings, time put back", IntelHexFormat(), 0, newHexPath,
         hex.size(), rewrite(0), unlike},
        {"hex rewritten while landing, time put back", IntelHexFormat(), 0, newHexPath,
         hex.size() + 0x80000, rewrite(0), unlike},
        {"srec cut while landing", SRecordFormat(), 0, srecPath, srec.size() + 0x80000,
         [&] { Truncate(srecPath, srec.size() / 2); }, shorter},
        {"binary cut", BinaryFormat(), held, binPath, 0x1000, [&] { Truncate(binPath, 4); },
         shorter},
    };
    // Who gives the buffer back: the library, the program's journal (the library told so), or
    // the library although the settings file claims that the program keeps the buffer.
    enum class Keeper { Library, Program, LibraryDespiteSettings };
    for (const Keeper keeper : {Keeper::Library, Keeper::Program, Keeper::LibraryDespiteSettings}) {
        for (const ChangeCase& c : cases) {
            const std::string name =
                c.name + std::string(" / keeper ") + std::to_string(static_cast<int>(keeper));
            // The files as they were before any change, anew for each case.
            writeFiles();
            FileTypeWorld world;
            world.Reset(0x200000, 0);
            if (keeper == Keeper::LibraryDespiteSettings)
                zuv::ZUVConfig->WriteGroupString(ZUV_HOST_KEEPS_GROUP, ZUV_HOST_KEEPS_SECTION,
                                                 ZUV_HOST_KEEPS_KEY, "TRUE");
            // Bytes of all sorts, so that giving them back is seen.
            const std::vector<uint8_t> before = RandomBytes(0x200000, 3);
            for (uint32_t i = 0; i < before.size(); ++i)
                world.Buffer().WriteByte(i, before[i]);
            std::optional<zuv::TBufferJournal> journal;
            if (keeper == Keeper::Program)
                journal.emplace(world.Buffer());
            Library library(c.format, c.heldTextLimit);
            {
                const ReadWatch watch(c.after, c.change);
                EXPECT_FALSE(library.Load(c.file, 0, 0xFFFFF, 0x80000, 0x17FFFF)) << name;
                EXPECT_TRUE(watch.Changed()) << name;
            }
            if (journal)
                journal->Restore();
            EXPECT_NE(library.Error().find("the file changed while it was loaded: "),
                      std::string::npos)
                << name << ": " << library.Error();
            EXPECT_NE(library.Error().find(c.reason), std::string::npos) << name;
            EXPECT_TRUE(std::equal(before.begin(), before.end(), world.Buffer().Data())) << name;
        }
    }
}

// A host of the test's own: a buffer of 64 KiB, the bytes the library reads back from it, and
// its answer when the library asks whether the host keeps the buffer itself.
namespace host {

std::vector<uint8_t> bytes;
uint64_t reads = 0;
const char* keeps = "";

void Put(int32_t address, int32_t value) {
    bytes.at(static_cast<uint32_t>(address)) = static_cast<uint8_t>(value);
}
uint8_t Get(int32_t address) {
    ++reads;
    return bytes.at(static_cast<uint32_t>(address));
}
const char* Setting(const char* group, const char* section, const char* key) {
    const bool asked = std::string(group) == ZUV_HOST_KEEPS_GROUP &&
                       std::string(section) == ZUV_HOST_KEEPS_SECTION &&
                       std::string(key) == ZUV_HOST_KEEPS_KEY;
    return asked ? keeps : "";
}

FrameworkStruct Structure() {
    constexpr int32_t version = TFileTypePlugin::FrameworkVersion;
    FrameworkStruct fs{version, zuv::FrameworkSize(version), {}};
    using enum zuv::FrameworkCallback;
    fs.slot[zuv::FrameworkSlotOf(version, PutBufferByte)] = reinterpret_cast<FrameworkSlotFn>(&Put);
    fs.slot[zuv::FrameworkSlotOf(version, GetBufferByte)] = reinterpret_cast<FrameworkSlotFn>(&Get);
    fs.slot[zuv::FrameworkSlotOf(version, GetGlobalGroupString)] =
        reinterpret_cast<FrameworkSlotFn>(&Setting);
    return fs;
}

} // namespace host

// The library reads back and gives back what its load overwrote unless the host answers exactly
// "TRUE" that it keeps the buffer itself; then it reads back nothing, at no cost per byte, and
// leaves the giving back to the host.
TEST(FileTypeLoad, TheLibraryKeepsTheBufferOnlyWhenTheHostDoesNot) {
    TempDir dir;
    const std::vector<uint8_t> data = RandomBytes(0x3000, 4);
    const std::string path = dir.File("a.bin");
    for (const char* answer : {"TRUE", "FALSE", "", "TRUEX", "true"}) {
        WriteOld(dir, "a.bin", std::string(data.begin(), data.end()));
        host::bytes.assign(0x10000, 0x5A);
        host::reads = 0;
        host::keeps = answer;
        TFileTypePlugin plugin(BinaryFormat());
        const FrameworkStruct fs = host::Structure();
        plugin.AcceptFramework(&fs);
        {
            // Cut short once the data has been read: the load fails after landing.
            const ReadWatch watch(1, [&] { Truncate(path, 4); });
            EXPECT_FALSE(plugin.Load(path.c_str(), 0, 0x2FFF, 0x1000, 0x3FFF)) << answer;
        }
        const bool hostKeeps = std::string(answer) == "TRUE";
        EXPECT_EQ(host::reads == 0, hostKeeps) << answer;
        const auto landed = host::bytes.begin() + 0x1000;
        EXPECT_EQ(std::equal(data.begin(), data.end(), landed), hostKeeps) << answer;
        EXPECT_EQ(std::count(host::bytes.begin(), host::bytes.end(), 0x5A) == 0x10000, !hostKeeps)
            << answer;
    }
}

// Read twice or once, a file lands whole, and a file that gives an address two values is
// refused after part of it has landed, leaving the buffer as it was: whether the second value
// comes in a record within the earlier ones, in one that overlaps them and reaches past, or in
// one past a short record that lies inside a longer one.
TEST(FileTypeLoad, AFileLandsWholeOrNotAtAll) {
    TempDir dir;
    const std::vector<uint8_t> data = RandomBytes(0x100000, 1);
    const std::string path = WriteOld(dir, "a.hex", FormatIntelHex(data, 0, 16));
    const std::pair<std::string, std::string> conflicts[] = {
        {dir.Write("b.hex", ":0100100041AE\n:01002000429D\n:0100100043AC\n:00000001FF\n"),
         "b.hex: line 3: address 0010h is given 43h here but 41h on line 1"},
        {dir.Write("c.hex", ":0200100041426B\n:02001100434466\n:00000001FF\n"),
         "c.hex: line 2: address 0011h is given 43h here but 42h on line 1"},
        {dir.Write("d.hex", ":10001000404142434445464748494A4B4C4D4E4F68\n:02001400444561\n"
                            ":01001800994E\n:00000001FF\n"),
         "d.hex: line 3: address 0018h is given 99h here but 48h on line 1"},
    };
    for (const uint64_t heldTextLimit : {TFileTypePlugin::DefaultHeldTextLimit, uint64_t{0}}) {
        FileTypeWorld world;
        world.Reset(0x200000, 0x5A);
        Library library(IntelHexFormat(), heldTextLimit);
        ASSERT_TRUE(library.Load(path, 0, 0xFFFFF, 0x80000, 0x17FFFF)) << library.Error();
        EXPECT_TRUE(std::equal(data.begin(), data.end(), world.Buffer().Data() + 0x80000));
        EXPECT_EQ(world.Buffer().Data()[0x7FFFF], 0x5A);
        EXPECT_EQ(world.Buffer().Data()[0x180000], 0x5A);

        for (const auto& [file, error] : conflicts) {
            const std::string before = world.Bytes();
            EXPECT_FALSE(library.Load(file, 0, 0xFFFF, 0x1000, 0x10FFF));
            EXPECT_EQ(library.Error(), error) << heldTextLimit;
            EXPECT_TRUE(world.Bytes() == before) << file << " " << heldTextLimit;
        }
    }
}

// Intel HEX of blocks below 64 KiB, in the order given, as one file.
std::string HexOf(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& blocks) {
    std::string text;
    for (const auto& [address, bytes] : blocks) {
        const std::string part = FormatIntelHex(bytes, address, 16);
        text += part.substr(0, part.rfind(":00000001FF"));
    }
    return text + ":00000001FF\r\n";
}

// What of the file lies outside the file range stays out, and one warning says how many bytes
// and where, each byte counted once however often the file gives it, read once or twice.
TEST(FileTypeLoad, BytesOutsideTheFileRangeAreLeftOutWithAWarning) {
    TempDir dir;
    const std::vector<uint8_t> data = RandomBytes(0x60, 2);
    const std::vector<uint8_t> low(data.begin(), data.begin() + 0x40);
    const std::vector<uint8_t> high(data.begin() + 0x40, data.end());
    const std::vector<uint8_t> eight(data.begin(), data.begin() + 8);
    struct Case {
        const char* name;
        const TFileFormat& format;
        std::string file;
        uint32_t fileStart, fileEnd, bufferEnd;
        std::string warning; // empty for none
    };
    const std::string tail = " and were not loaded (file addresses ";
    const Case cases[] = {
        {"a file for a larger device", IntelHexFormat(),
         dir.Write("large.hex", HexOf({{0x3FE0, low}, {0x7FE0, high}})), 0, 0x3FFF, 0x3FFF,
         "large.hex: 64 bytes of the file lie outside the file range 00000000h..00003FFFh" + tail +
             "00004000h..00007FFFh)."},
        {"below and above", IntelHexFormat(), dir.Write("eight.hex", HexOf({{0x10, eight}})), 0x12,
         0x15, 0xFFFF,
         "eight.hex: 4 bytes of the file lie outside the file range 00000012h..00000015h" + tail +
             "00000010h..00000017h)."},
        {"given twice", IntelHexFormat(),
         dir.Write("twice.hex", ":020010000102EB\n:020011000203E8\n:0100300009C6\n:00000001FF\n"),
         0x20, 0xFFFF, 0xFFFF,
         "twice.hex: 3 bytes of the file lie outside the file range 00000020h..0000FFFFh" + tail +
             "00000010h..00000012h)."},
        {"past the buffer end", IntelHexFormat(), dir.Write("cut.hex", HexOf({{0, low}})), 0,
         0xFFFF, 0x37,
         "cut.hex: 8 bytes of the file lie outside the file range 00000000h..00000037h" + tail +
             "00000038h..0000003Fh)."},
        {"binary", BinaryFormat(), dir.Write("eight.bin", std::string(eight.begin(), eight.end())),
         2, 5, 0xFFFF,
         "eight.bin: 4 bytes of the file lie outside the file range 00000002h..00000005h" + tail +
             "00000000h..00000007h)."},
        {"all inside", IntelHexFormat(), dir.Write("inside.hex", HexOf({{0x10, eight}})), 0x10,
         0x17, 0xFFFF, ""},
    };
    for (const uint64_t heldTextLimit : {TFileTypePlugin::DefaultHeldTextLimit, uint64_t{0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (heldTextLimit == 0 ? ", read twice" : ""));
            FileTypeWorld world;
            world.Reset(0x10000, 0xEE);
            Library library(c.format, heldTextLimit);
            ASSERT_TRUE(library.Load(c.file, c.fileStart, c.fileEnd, c.fileStart, c.bufferEnd))
                << library.Error();
            if (c.warning.empty()) {
                EXPECT_TRUE(world.Lines().lines.empty()) << world.Lines().lines[0];
                continue;
            }
            ASSERT_EQ(world.Lines().lines.size(), 1u);
            EXPECT_TRUE(world.Lines().Has(c.warning)) << world.Lines().lines[0];
        }
    }
    // The file range of the larger device's file took its first bytes all the same.
    FileTypeWorld world;
    Library library(IntelHexFormat());
    ASSERT_TRUE(library.Load(cases[0].file, 0, 0x3FFF, 0, 0x3FFF));
    EXPECT_TRUE(std::equal(low.begin(), low.begin() + 0x20, world.Buffer().Data() + 0x3FE0));
    EXPECT_EQ(world.Buffer().Data()[0x4000], 0xEE);
}

TEST(FileTypeLoad, ABinaryLoadReadsOnlyWhatItsRangeTakes) {
    TempDir dir;
    const std::string path = dir.File("sparse.bin");
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "AB", 2, 0x1000), 2);
        ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0); // 3 GiB, nearly all of it a hole
        ::close(fd);
    }
    FileTypeWorld world;
    world.Reset(0x10000, 0xEE);
    Library library(BinaryFormat());
    const ReadWatch watch;
    ASSERT_TRUE(library.Load(path, 0xFFF, 0x1000, 0x10, 0x11)) << library.Error();
    EXPECT_EQ(watch.Most(), 2u);
    EXPECT_EQ(world.Bytes().substr(0xF, 4), std::string("\xEE\x00\x41\xEE", 4));
}

// A file of `size` bytes that begins with `start` and holds zeros after it, nearly all of them a
// hole.
std::string Sparse(const TempDir& dir, const std::string& name, const std::string& start,
                   uint64_t size) {
    const std::string path = dir.Write(name, start);
    Truncate(path, size);
    return path;
}

// A line longer than any record is refused as soon as so much of it is read, however large the
// file, so that a file without line ends never fills the memory; after the end record, where
// nothing more is read, it is only warned of. A Ctrl-Z before such a line is no end of text,
// and that is seen as soon as the line begins.
TEST(FileTypeLoad, ALineLongerThanAnyRecordIsRefusedAtOnce) {
    TempDir dir;
    constexpr uint64_t Large = 100 << 20; // larger than a text that is held
    const std::vector<uint8_t> data = RandomBytes(0x200000, 3);
    std::string crOnly = FormatIntelHex(data, 0, 16);
    crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\n'), crOnly.end());
    struct Case {
        const TFileFormat& format;
        std::string path;
        std::string outcome; // the reason of the refusal, or the warning of a load
    };
    const Case cases[] = {
        {IntelHexFormat(), Sparse(dir, "zeros.hex", "", Large),
         "zeros.hex: line 1: too long for a record (more than 521 characters)"},
        {SRecordFormat(), Sparse(dir, "zeros.s19", "S1040010AA41\r\n", Large),
         "zeros.s19: line 2: too long for a record (more than 514 characters)"},
        {IntelHexFormat(), dir.Write("cr.hex", crOnly),
         "cr.hex: line 1: too long for a record (more than 521 characters)"},
        {IntelHexFormat(), Sparse(dir, "tail.hex", ":01001000AA45\n:00000001FF\n", Large),
         "tail.hex: line 3: ignored with all that follows, as it comes after the end-of-file "
         "record on line 2"},
        {IntelHexFormat(), Sparse(dir, "mark.hex", ":01001000AA45\n\x1A\n", Large),
         "mark.hex: line 2: record does not begin with ':'"},
        {SRecordFormat(), Sparse(dir, "mark.s19", "S1040010AA41\r\n\x1A\r\n", Large),
         "mark.s19: line 2: record does not begin with 'S'"},
    };
    for (const uint64_t heldTextLimit : {UINT64_MAX, uint64_t{0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path + (heldTextLimit == 0 ? ", read twice" : ""));
            FileTypeWorld world;
            world.Reset(0x10000, 0xEE);
            Library library(c.format, heldTextLimit);
            const ReadWatch watch;
            if (library.Load(c.path, 0, 0xFFFF, 0, 0xFFFF)) {
                EXPECT_EQ(world.Buffer().ReadByte(0x10), 0xAA);
                EXPECT_TRUE(world.Lines().HasEnding(c.outcome))
                    << testing::PrintToString(world.Lines().lines);
            } else {
                EXPECT_EQ(library.Error(), c.outcome);
            }
            // A piece of the file at a time, each reading.
            EXPECT_LE(watch.Most(), 2 * TTextSource::DefaultChunkSize);
        }
    }
}

// A format that runs out of memory wherever it is asked to work.
class TOutOfMemoryFormat : public TFileFormat {
public:
    const char* TypeName() const override { return "Greedy"; }
    const char* ShortType() const override { return "GRD"; }
    const char* Extensions() const override { return "grd"; }
    const char* IdString() const override { return "greedy"; }
    void Read(TFileReader&, TRecordSink&, const TFileWindow&) const override {
        throw std::bad_alloc();
    }
    void Write(const TByteSource&, uint32_t, const TPropertyValues&, TBlockOutput&) const override {
        throw std::bad_alloc();
    }
};

TEST(FileTypeLoad, RunningOutOfMemoryNamesTheSize) {
    TempDir dir;
    const std::string path = dir.Write("big.grd", std::string(1000, 'x'));
    FileTypeWorld world;
    world.Reset(0x1000, 0xEE);
    const TOutOfMemoryFormat format;
    TFileTypePlugin plugin(format);
    plugin.AcceptFramework(zuv::BuildFrameworkStruct(TFileTypePlugin::FrameworkVersion).get());
    EXPECT_FALSE(plugin.Load(path.c_str(), 0, 0xFFF, 0, 0xFFF));
    EXPECT_STREQ(plugin.ErrorText(), "big.grd: not enough memory to load a file of 1000 bytes");
    EXPECT_FALSE(plugin.Save(path.c_str(), 0, 0, 0, 0x7FF));
    EXPECT_STREQ(plugin.ErrorText(), "big.grd: not enough memory to save 2048 bytes");
    EXPECT_EQ(TempDir::Read(path), std::string(1000, 'x'));
}

} // namespace

// srec_cat as the reference for loading. Valid images that it writes from fixed seeds (random
// data with gaps, record lengths 1 to 255, S1, S2 and S3 records, Intel HEX with 02 and with 04
// records, runs across 64 KiB and 16 MiB, data up to FFFFFFFFh, lower case, CRLF, data only,
// files joined end to end) and a table of hand-made files for what it never writes load through
// the program's file types exactly as srec_cat reads them, address by address, or are refused
// with their line named where the README says that we are stricter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "plugins/FileTypeHarness.h"
#include "plugins/SrecCatTool.h"
#include "support/TempDir.h"

using namespace zuv::test;

namespace {

// Address -> byte, for every address that carries data.
using ByteMap = std::map<uint32_t, uint8_t>;

constexpr uint64_t Top = uint64_t{1} << 32;

// How srec_cat writes one kind of file, and where such a file's data may lie.
struct Kind {
    const char* name;
    const char* output;               // srec_cat output format
    bool sRecord;                     // else Intel HEX
    uint64_t limit;                   // every address stays below
    std::vector<uint64_t> boundaries; // the data gathers around one of them

    const char* Library() const { return sRecord ? "SRecord" : "IntelHex"; }
    const char* Input() const { return sRecord ? "-motorola" : "-intel"; }
    unsigned LongestRecord() const { return sRecord ? 250 : 255; }
    // Each part of a joined file ends in its end record; S5 counts would run over the parts.
    const char* JoinedEnding() const {
        return sRecord ? "-execution-start-address=0 -disable=data-count" : "";
    }
};

const Kind kinds[] = {
    {"s1", "-motorola -address-length=2", true, Top, {0x1000, 0x10000, 0x1000000, Top}},
    {"s2", "-motorola -address-length=3", true, Top, {0x10000, 0x1000000, 0x80000000, Top}},
    {"s3", "-motorola -address-length=4", true, Top, {0x1000, 0x10000, 0x1000000, Top}},
    {"ihex8", "-intel -address-length=2", false, 0x10000, {0x1000, 0x8000, 0x10000}},
    {"ihex02", "-intel -address-length=3", false, 0x100000, {0x1000, 0x10000, 0x50000, 0x100000}},
    {"ihex04", "-intel -address-length=4", false, Top, {0x10000, 0x50000, 0x1000000, Top}},
};
constexpr int KindCount = sizeof kinds / sizeof kinds[0];

struct Region {
    uint64_t address;
    std::string bytes;
};

// One image as srec_cat is asked to write it.
struct Image {
    const Kind* kind;
    std::vector<Region> regions;
    unsigned recordLength;
    bool crlf, lowerCase, dataOnly, joined;
};

Image MakeImage(int seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto pick = [&random](uint64_t low, uint64_t high) {
        return std::uniform_int_distribution<uint64_t>(low, high)(random);
    };
    Image image{};
    image.kind = &kinds[seed % KindCount];
    const Kind& kind = *image.kind;
    const uint64_t boundary = kind.boundaries[(seed / KindCount) % kind.boundaries.size()];
    // One run across the boundary (or ending at it, at the top), one above, one below.
    const uint64_t below = pick(1, 0x400);
    const uint64_t above = boundary == kind.limit ? 0 : pick(1, 0x400);
    std::vector<std::pair<uint64_t, uint64_t>> spans = {{boundary - below, boundary + above}};
    const uint64_t runs = pick(1, 3);
    const uint64_t next = boundary + above + pick(1, 0x100);
    const uint64_t nextLength = pick(1, 0x800);
    if (runs >= 2 && next + nextLength <= kind.limit)
        spans.emplace_back(next, next + nextLength);
    if (runs >= 3) {
        const uint64_t end = boundary - below - pick(1, 0x100);
        spans.emplace_back(end - pick(1, 0x800), end);
    }
    for (const auto& [from, to] : spans) {
        std::string bytes(to - from, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(pick(0, 255));
        image.regions.push_back({from, bytes});
    }
    // The shortest and the longest records for some seeds of every kind.
    const int lengthChoice = seed % 8;
    image.recordLength = lengthChoice == 0   ? 1
                         : lengthChoice == 1 ? kind.LongestRecord()
                                             : static_cast<unsigned>(pick(1, kind.LongestRecord()));
    image.crlf = pick(0, 1) == 1;
    image.lowerCase = pick(0, 1) == 1;
    const uint64_t variant = pick(0, 3);
    image.dataOnly = variant == 0;
    image.joined = variant == 1 && image.regions.size() > 1;
    return image;
}

std::string Name(int seed) {
    return std::string(kinds[seed % KindCount].name) + "_" + std::to_string(seed);
}

// srec_cat's file of the regions [first, last).
std::string Write(const TempDir& dir, const Image& image, std::size_t first, std::size_t last,
                  const std::string& ending) {
    std::string command = "srec_cat";
    for (std::size_t i = first; i < last; ++i) {
        const std::string bin =
            dir.Write("region" + std::to_string(i) + ".bin", image.regions[i].bytes);
        command += " " + bin + " -binary -offset " + SrecCatNumber(image.regions[i].address);
    }
    const std::string out = dir.File("part.txt");
    command += " -o " + out + " " + image.kind->output +
               " -obs=" + std::to_string(image.recordLength) + " " + ending;
    if (image.crlf)
        command += " -crlf";
    if (RunCommand(command, dir.File("write.err")) != 0)
        throw std::runtime_error(command + ": " + TempDir::Read(dir.File("write.err")));
    return TempDir::Read(out);
}

// Lower case after each line's first character, which stays as the format has it.
std::string LowerCase(std::string text) {
    bool first = true;
    for (char& c : text) {
        if (!first)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        first = c == '\n';
    }
    return text;
}

std::string WriteFile(const TempDir& dir, const Image& image) {
    std::string text;
    if (image.joined)
        text = Write(dir, image, 0, 1, image.kind->JoinedEnding()) +
               Write(dir, image, 1, image.regions.size(), image.kind->JoinedEnding());
    else
        text = Write(dir, image, 0, image.regions.size(), image.dataOnly ? "-data-only" : "");
    if (image.lowerCase)
        text = LowerCase(text);
    return dir.Write(image.kind->sRecord ? "image.srec" : "image.hex", text);
}

// What srec_cat reads from the file, through its Verilog VMEM output: "@address", then one
// byte per word.
ByteMap SrecCatReads(const TempDir& dir, const std::string& file, const char* format) {
    const std::string vmem = dir.File("read.vmem");
    const std::string command = "srec_cat " + file + " " + format + " -o " + vmem + " -vmem 8";
    if (RunCommand(command, dir.File("read.err")) != 0)
        throw std::runtime_error(command + ": " + TempDir::Read(dir.File("read.err")));
    std::istringstream in(TempDir::Read(vmem));
    ByteMap bytes;
    uint64_t address = 0;
    for (std::string token; in >> token;) {
        if (token == "/*") {
            while (in >> token && token != "*/") {
            }
        } else if (token[0] == '@') {
            address = std::stoull(token.substr(1), nullptr, 16);
        } else {
            bytes[static_cast<uint32_t>(address++)] =
                static_cast<uint8_t>(std::stoul(token, nullptr, 16));
        }
    }
    return bytes;
}

// Around the data, so that bytes landing next to it show too.
constexpr uint64_t Margin = 0x10000;

// What the file type lands of file addresses low - Margin .. high + Margin, loaded twice into
// an edit buffer of that size, over 00h and over FFh: a byte that both loads show is landed.
// Raises with the library's reason when it refuses the file.
ByteMap Lands(FileTypeWorld& world, zuv::TNFileType& type, const std::string& file, uint64_t low,
              uint64_t high) {
    const uint64_t from = low >= Margin ? low - Margin : 0;
    const uint64_t to = std::min(high + Margin, Top - 1);
    const auto size = static_cast<uint32_t>(to - from + 1);
    std::string loads[2];
    for (int i = 0; i < 2; ++i) {
        world.Reset(size, i == 0 ? 0x00 : 0xFF);
        if (!type.LoadFile(file, static_cast<int32_t>(from), static_cast<int32_t>(to), 0,
                           static_cast<int32_t>(size - 1)))
            throw std::runtime_error(type.GetErrorString());
        loads[i] = world.Bytes();
    }
    ByteMap bytes;
    for (uint32_t i = 0; i < size; ++i) {
        if (loads[0][i] == loads[1][i])
            bytes[static_cast<uint32_t>(from + i)] = static_cast<uint8_t>(loads[0][i]);
    }
    return bytes;
}

// The first address where the two differ, or "" when they agree.
std::string FirstDifference(const ByteMap& ours, const ByteMap& theirs) {
    auto o = ours.begin();
    auto t = theirs.begin();
    while (o != ours.end() && t != theirs.end() && *o == *t) {
        ++o;
        ++t;
    }
    const auto describe = [](const ByteMap& map, ByteMap::const_iterator at) {
        return at == map.end() ? std::string("nothing more")
                               : SrecCatNumber(at->first) + "=" + SrecCatNumber(at->second);
    };
    if (o == ours.end() && t == theirs.end())
        return "";
    return "we land " + describe(ours, o) + ", srec_cat reads " + describe(theirs, t) + " (" +
           std::to_string(ours.size()) + " against " + std::to_string(theirs.size()) + " bytes)";
}

// What the file type lands around srec_cat's data.
ByteMap LandsAround(FileTypeWorld& world, zuv::TNFileType& type, const std::string& file,
                    const ByteMap& reference) {
    if (reference.empty())
        throw std::runtime_error("srec_cat reads no data");
    return Lands(world, type, file, reference.begin()->first, reference.rbegin()->first);
}

class SrecCatWrites : public testing::TestWithParam<int> {};

TEST_P(SrecCatWrites, WeLandWhatItReads) {
    const Image image = MakeImage(GetParam());
    TempDir dir;
    const std::string file = WriteFile(dir, image);
    const ByteMap reference = SrecCatReads(dir, file, image.kind->Input());
    FileTypeWorld world;
    zuv::TNFileType& type = world.Type(image.kind->Library());
    const ByteMap landed = LandsAround(world, type, file, reference);
    EXPECT_EQ(FirstDifference(landed, reference), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, SrecCatWrites, testing::Range(0, 8 * KindCount),
                         [](const auto& info) { return Name(info.param); });

// Files that srec_cat reads but never writes.
struct HandMade {
    const char* name;
    const char* library;
    const char* text;
    // Null when the file lands as srec_cat reads it; else our reason for refusing it.
    const char* refusal;
    // Ours starts with a UTF-8 byte-order mark, which srec_cat takes for a garbage line.
    bool byteOrderMark;
};

void PrintTo(const HandMade& c, std::ostream* out) {
    *out << c.name;
}

const HandMade handMade[] = {
    {"segment_wrap", "IntelHex",
     ":020000021000EC\n:10FFF8002720E605B4126E37E45B1588CC9E10AC5A\n:00000001FF\n", nullptr, false},
    {"segment_zero_wrap", "IntelHex", ":020000020000FC\n:02FFFF00ABCD88\n:00000001FF\n", nullptr,
     false},
    {"linear_after_segment", "IntelHex",
     ":020000021000EC\n:020000040001F9\n:02FFFF00ABCD88\n:00000001FF\n", nullptr, false},
    {"segment_after_linear", "IntelHex",
     ":020000040001F9\n:02000002F0000C\n:02FFFF00ABCD88\n:00000001FF\n", nullptr, false},
    {"ihex_to_the_top", "IntelHex", ":02000004FFFFFC\n:02FFFE00AABB9C\n:00000001FF\n", nullptr,
     false},
    {"ihex_after_end", "IntelHex", ":0100100011DE\n:00000001FF\n:0100200022BD\n", nullptr, false},
    {"ihex_without_end", "IntelHex", ":0100100011DE\n", nullptr, false},
    {"ihex_byte_order_mark", "IntelHex", ":0100100011DE\n:00000001FF\n", nullptr, true},
    {"srec_joined", "SRecord", "S1040010AA41\nS9030000FC\nS1040020AB30\nS9030000FC\n", nullptr,
     false},
    {"s1_past_FFFFh", "SRecord", "S105FFFF0102F9\n", nullptr, false},
    {"s2_past_FFFFFFh", "SRecord", "S206FFFFFF0102F9\n", nullptr, false},
    {"srec_byte_order_mark", "SRecord", "S1040010AA41\nS9030000FC\n", nullptr, true},
    {"ihex_past_FFFFFFFFh", "IntelHex", ":02000004FFFFFC\n:04FFFE0001020304F5\n:00000001FF\n",
     "line 2: data runs past FFFFFFFFh", false},
    {"s3_past_FFFFFFFFh", "SRecord", "S307FFFFFFFF0102F9\n",
     "line 1: S3 record runs past FFFFFFFFh", false},
    {"srec_garbage_line", "SRecord", "S1040010AA41\nhello\nS9030000FC\n",
     "line 2: record does not begin with 'S'", false},
};

class SrecCatReadsHandMade : public testing::TestWithParam<HandMade> {};

TEST_P(SrecCatReadsHandMade, WeLandWhatItReadsOrRefuseNamingTheLine) {
    const HandMade& c = GetParam();
    TempDir dir;
    const std::string reference = dir.Write("reference.txt", c.text);
    const std::string file =
        dir.Write("ours.txt", std::string(c.byteOrderMark ? "\xEF\xBB\xBF" : "") + c.text);
    const bool intel = std::string(c.library) == "IntelHex";
    const ByteMap expected = SrecCatReads(dir, reference, intel ? "-intel" : "-motorola");
    FileTypeWorld world;
    zuv::TNFileType& type = world.Type(c.library);
    if (!c.refusal) {
        const ByteMap landed = LandsAround(world, type, file, expected);
        EXPECT_EQ(FirstDifference(landed, expected), "");
        return;
    }
    world.Reset(0x100, 0xEE);
    EXPECT_FALSE(type.LoadFile(file, 0, -1, 0, 0xFF));
    EXPECT_EQ(type.GetErrorString(), std::string("ours.txt: ") + c.refusal);
    EXPECT_EQ(world.Bytes(), std::string(0x100, '\xEE'));
}

INSTANTIATE_TEST_SUITE_P(Files, SrecCatReadsHandMade, testing::ValuesIn(handMade),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/buffer/TBufferJournal.h"
#include "framework/buffer/TVirtBuffer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

using zuv::TBufferJournal;
using zuv::TVirtBuffer;
using zuv::test::ScopedEnvironment;
using zuv::test::TempDir;

namespace {

void WritePattern(TVirtBuffer& buffer) {
    for (uint32_t address = 0; address < buffer.Size(); ++address)
        buffer.WriteByte(address, static_cast<uint8_t>(address * 7 + 1));
}

std::vector<uint8_t> Bytes(const TVirtBuffer& buffer) {
    return {buffer.Data(), buffer.Data() + buffer.Size()};
}

void WriteRandom(TVirtBuffer& buffer) {
    std::mt19937 random(7);
    for (uint32_t address = 0; address < buffer.Size(); ++address)
        buffer.WriteByte(address, static_cast<uint8_t>(random()));
}

// The files of this process open in the folder, named or not, as /proc/self/fd paths.
std::vector<std::string> OpenFilesIn(const std::string& folder) {
    std::vector<std::string> open;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(folder + "/"))
            open.push_back(entry.path().string());
    }
    return open;
}

} // namespace

TEST(TBufferJournal, AClearIsAFillThatRestoresEveryByte) {
    TVirtBuffer buffer(0x100);
    WritePattern(buffer);
    TVirtBuffer expected(0x100);
    WritePattern(expected);

    TBufferJournal journal(buffer);
    buffer.Fill(0x10, 0x20, 0xAA);
    expected.Fill(0x10, 0x20, 0xAA);
    for (uint32_t address = 0; address < 0x100; ++address)
        ASSERT_EQ(buffer.ReadByte(address), expected.ReadByte(address)) << address;

    journal.Restore();
    TVirtBuffer original(0x100);
    WritePattern(original);
    for (uint32_t address = 0; address < 0x100; ++address)
        ASSERT_EQ(buffer.ReadByte(address), original.ReadByte(address)) << address;
}

TEST(TBufferJournal, AClearPastTheEndNeitherGrowsNorLosesTheTail) {
    TVirtBuffer buffer(0x100);
    WritePattern(buffer);
    TBufferJournal journal(buffer);
    buffer.Fill(0xF0, 0xFFFFFFF0u, 0);
    EXPECT_EQ(buffer.Size(), 0x100u);
    EXPECT_EQ(buffer.ReadByte(0xFF), 0);
    journal.Restore();
    EXPECT_EQ(buffer.Size(), 0x100u);
    EXPECT_EQ(buffer.ReadByte(0xFF), static_cast<uint8_t>(0xFF * 7 + 1));
}

TEST(TBufferJournal, AnEmptyClearChangesNothing) {
    TVirtBuffer buffer(0x100);
    WritePattern(buffer);
    TBufferJournal journal(buffer);
    buffer.Fill(0x40, 0x40, 0);
    EXPECT_EQ(buffer.ReadByte(0x40), static_cast<uint8_t>(0x40 * 7 + 1));
    journal.Restore();
    EXPECT_EQ(buffer.ReadByte(0x40), static_cast<uint8_t>(0x40 * 7 + 1));
}

TEST(TBufferJournal, RestoreGivesBackTheNothingLoadedFlag) {
    TVirtBuffer buffer(0x100);
    ASSERT_TRUE(buffer.NothingLoaded());
    TBufferJournal journal(buffer);
    buffer.Fill(0x10, 0x20, 0xAA);
    EXPECT_FALSE(buffer.NothingLoaded());
    journal.Restore();
    EXPECT_TRUE(buffer.NothingLoaded());
}

// Pages of random bytes, of one value and of zeros, changed by a clear, a block copy, bytes
// written in order and at random, and bytes that grow the buffer: all of it comes back, with
// more kept than memory takes (an eighth of the buffer), in a temporary file or, without a
// temporary directory, in memory all the same.
TEST(TBufferJournal, EveryChangeComesBackWhereverTheBytesWereKept) {
    constexpr uint32_t Size = 0x40000;
    TempDir dir;
    for (const char* directory :
         {static_cast<const char*>(nullptr), dir.Path().c_str(), "/nonexistent-zuv-directory"}) {
        const ScopedEnvironment temporary("TMPDIR", directory);
        TVirtBuffer buffer(Size);
        std::mt19937 random(5);
        for (uint32_t address = 0; address < Size / 2; ++address)
            buffer.WriteByte(address, static_cast<uint8_t>(random()));
        buffer.Fill(Size / 2, Size / 2 + 0x2FFF, 0x5A);
        const std::vector<uint8_t> before = Bytes(buffer);

        std::optional<TBufferJournal> journal(std::in_place, buffer);
        buffer.Fill(0x1800, 0x47FF, 0xFF);
        buffer.CopyBlock(0x100, 0x5100, 0x30000);
        for (uint32_t address = 0x8000; address < 0x28000; ++address)
            buffer.WriteByte(address, static_cast<uint8_t>(address >> 3));
        for (int i = 0; i < 2000; ++i)
            buffer.WriteByte(random() % (Size + 0x10000), static_cast<uint8_t>(random()));
        ASSERT_GT(buffer.Size(), Size);
        EXPECT_NE(Bytes(buffer), before);

        journal->Restore();
        journal.reset();
        const std::vector<uint8_t> after = Bytes(buffer);
        ASSERT_EQ(after.size(), buffer.Size());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()))
            << (directory ? directory : "default");
        EXPECT_EQ(static_cast<std::size_t>(std::count(after.begin() + Size, after.end(), 0)),
                  after.size() - Size)
            << (directory ? directory : "default");
    }
}

// What memory does not take goes to a file without a name in the folder that TMPDIR names, or in
// /tmp when it names none.
TEST(TBufferJournal, TheKeptBytesGoWhereTMPDIRSays) {
    TempDir dir;
    const std::string folder = dir.Path().substr(0, dir.Path().size() - 1);
    struct Case {
        const char* tmpdir;
        std::string where;
    };
    for (const Case& c : {Case{folder.c_str(), folder}, Case{"", "/tmp"}, Case{nullptr, "/tmp"}}) {
        const ScopedEnvironment temporary("TMPDIR", c.tmpdir);
        const std::size_t before = OpenFilesIn(c.where).size();
        TVirtBuffer buffer(0x40000);
        WriteRandom(buffer);
        TBufferJournal journal(buffer);
        buffer.Fill(0, 0x3FFFF, 0);
        EXPECT_EQ(OpenFilesIn(c.where).size(), before + 1) << (c.tmpdir ? c.tmpdir : "unset");
    }
}

// Bytes kept in the temporary file that cannot be read back (the file cut short under the
// journal) stay as the change left them; all else comes back, and Restore names exactly the
// bytes it could not put back, and why.
TEST(TBufferJournal, BytesThatCannotBeReadBackAreNamedAndTheRestComesBack) {
    constexpr uint32_t Size = 0x40000;
    TempDir dir;
    const std::string folder = dir.Path().substr(0, dir.Path().size() - 1);
    const ScopedEnvironment temporary("TMPDIR", folder.c_str());
    TVirtBuffer buffer(Size);
    WriteRandom(buffer);
    const std::vector<uint8_t> before = Bytes(buffer);
    TBufferJournal journal(buffer);
    // Page after page: the first eighth of the buffer is kept in memory, the rest in the file.
    for (uint32_t address = 0; address < Size; ++address)
        buffer.WriteByte(address, 0xA5);
    const std::vector<std::string> kept = OpenFilesIn(folder);
    ASSERT_EQ(kept.size(), 1u);
    // Into the page that the file's 29th holds: it and all after it are lost.
    ASSERT_EQ(::truncate(kept[0].c_str(), 0x1C100), 0);

    const TBufferJournal::TGap gap = journal.Restore();
    EXPECT_EQ(gap.Bytes.Count, 0x1C000u);
    EXPECT_EQ(gap.Bytes.First, 0x24000u);
    EXPECT_EQ(gap.Bytes.Last, Size - 1);
    EXPECT_EQ(gap.Reason,
              "The bytes kept aside for the buffer cannot be read back: the file is short");
    const std::vector<uint8_t> after = Bytes(buffer);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 0x24000, after.begin()));
    EXPECT_EQ(std::count(after.begin() + 0x24000, after.end(), 0xA5), 0x1C000);
}

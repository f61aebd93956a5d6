#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/buffer/TBufferJournal.h"
#include "framework/buffer/TVirtBuffer.h"
#include "support/TempDir.h"

using zuv::TBufferJournal;
using zuv::TVirtBuffer;
using zuv::test::TempDir;

namespace {

void WritePattern(TVirtBuffer& buffer) {
    for (uint32_t address = 0; address < buffer.Size(); ++address)
        buffer.WriteByte(address, static_cast<uint8_t>(address * 7 + 1));
}

std::vector<uint8_t> Bytes(const TVirtBuffer& buffer) {
    return {buffer.Data(), buffer.Data() + buffer.Size()};
}

// TMPDIR set to `directory` for the object's life, or left alone when none is given.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const char* directory) {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        if (directory)
            ::setenv("TMPDIR", directory, 1);
    }
    ~TemporaryDirectory() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

private:
    std::optional<std::string> old_;
};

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
        const TemporaryDirectory temporary(directory);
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

/*
 * Checks TReversibleFill, which fills a buffer range as it is constructed and on Restore puts back
 * the earlier bytes and the NothingLoaded flag. Each test compares against TVirtBuffer::Fill on a
 * twin buffer or against the pattern from WritePattern, covering a plain range, one running past
 * the end, an empty one and the flag.
 */
#include <gtest/gtest.h>

#include "framework/buffer/TReversibleFill.h"
#include "framework/buffer/TVirtBuffer.h"

using zuv::TReversibleFill;
using zuv::TVirtBuffer;

namespace {

// Each address gets address x 7 + 1 cut to a byte, so neighbouring bytes differ and a byte put
// back in the wrong place shows.
void WritePattern(TVirtBuffer& buffer) {
    for (uint32_t address = 0; address < buffer.Size(); ++address)
        buffer.WriteByte(address, static_cast<uint8_t>(address * 7 + 1));
}

} // namespace

TEST(TReversibleFill, FillsLikeTheBufferAndRestoresEveryByte) {
    TVirtBuffer buffer(0x100);
    WritePattern(buffer);
    TVirtBuffer expected(0x100);
    WritePattern(expected);

    TReversibleFill fill(buffer, 0x10, 0x20, 0xAA);
    expected.Fill(0x10, 0x20, 0xAA);
    for (uint32_t address = 0; address < 0x100; ++address)
        ASSERT_EQ(buffer.ReadByte(address), expected.ReadByte(address)) << address;

    fill.Restore();
    TVirtBuffer original(0x100);
    WritePattern(original);
    for (uint32_t address = 0; address < 0x100; ++address)
        ASSERT_EQ(buffer.ReadByte(address), original.ReadByte(address)) << address;
}

TEST(TReversibleFill, RangePastTheEndNeitherGrowsNorLosesTheTail) {
    TVirtBuffer buffer(0x100);
    WritePattern(buffer);
    // The end lies far past the 0x100-byte buffer: only 0xF0..0xFF change, the buffer does not
    // grow, and Restore brings back the pattern byte at 0xFF.
    TReversibleFill fill(buffer, 0xF0, 0xFFFFFFF0u, 0);
    EXPECT_EQ(buffer.Size(), 0x100u);
    EXPECT_EQ(buffer.ReadByte(0xFF), 0);
    fill.Restore();
    EXPECT_EQ(buffer.Size(), 0x100u);
    EXPECT_EQ(buffer.ReadByte(0xFF), static_cast<uint8_t>(0xFF * 7 + 1));
}

TEST(TReversibleFill, AnEmptyRangeChangesNothing) {
    TVirtBuffer buffer(0x100);
    WritePattern(buffer);
    // Start equal to end writes nothing, so Restore has nothing to undo.
    TReversibleFill fill(buffer, 0x40, 0x40, 0);
    EXPECT_EQ(buffer.ReadByte(0x40), static_cast<uint8_t>(0x40 * 7 + 1));
    fill.Restore();
    EXPECT_EQ(buffer.ReadByte(0x40), static_cast<uint8_t>(0x40 * 7 + 1));
}

TEST(TReversibleFill, RestoreGivesBackTheNothingLoadedFlag) {
    TVirtBuffer buffer(0x100);
    ASSERT_TRUE(buffer.NothingLoaded());
    TReversibleFill fill(buffer, 0x10, 0x20, 0xAA);
    EXPECT_FALSE(buffer.NothingLoaded());
    fill.Restore();
    EXPECT_TRUE(buffer.NothingLoaded());
}

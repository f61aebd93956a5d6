/*
 * Checks TVirtBuffer, a growable byte block with a size limit, a write window, a NothingLoaded
 * flag and checksums over several word widths. Reads and writes past the end grow it in GrowthStep
 * steps, while Fill and CopyBlock clip or refuse ranges instead. The checksum can follow an active
 * device geometry, and with the automatic checksum on, each bulk change recomputes it and passes
 * it to the change callback. ErrorOf, Contents and Put let tests compare exact error texts and
 * byte runs.
 */
#include "framework/buffer/TVirtBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

#include "framework/buffer/TDevGeometry.h"
#include "framework/globals/EZuvError.h"
#include "support/ActiveFixtureDevice.h"

namespace zuv {
namespace {

constexpr uint32_t MiB = 0x100000;

// Returns the text of an EZuvError thrown by the action, or "" when none is thrown; other
// exceptions pass through to the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EZuvError& e) {
        return e.what();
    }
    return "";
}

// Reads first..last with both ends included; like any ReadByte, it may grow the buffer.
std::vector<uint8_t> Contents(TVirtBuffer& buffer, uint32_t first, uint32_t last) {
    std::vector<uint8_t> bytes;
    for (uint32_t a = first; a <= last; ++a)
        bytes.push_back(buffer.ReadByte(a));
    return bytes;
}

void Put(TVirtBuffer& buffer, uint32_t address, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes)
        buffer.WriteByte(address++, b);
}

TEST(TVirtBuffer, SizeLimitAtConstruction) {
    EXPECT_EQ(TVirtBuffer(TVirtBuffer::MaxSize).Size(), TVirtBuffer::MaxSize);
    // MaxSize is 268435456 bytes, as the message states; the whole text is compared.
    EXPECT_EQ(ErrorOf([] { TVirtBuffer(TVirtBuffer::MaxSize + 1); }),
              "Buffer size to large.  You may only allocate TVirtBuffers as large as 268435456 "
              "bytes.");
}

TEST(TVirtBuffer, StartsClearedWithNothingLoaded) {
    TVirtBuffer buffer(64);
    EXPECT_EQ(Contents(buffer, 0, 63), std::vector<uint8_t>(64, 0));
    EXPECT_TRUE(buffer.NothingLoaded());
    // Writing the value already present keeps the flag; only a differing byte clears it, and
    // writing the old value back does not set it again.
    buffer.WriteByte(3, 0);
    EXPECT_TRUE(buffer.NothingLoaded());
    buffer.WriteByte(3, 1);
    EXPECT_FALSE(buffer.NothingLoaded());
    buffer.WriteByte(3, 0);
    EXPECT_FALSE(buffer.NothingLoaded());
}

TEST(TVirtBuffer, TouchingPastTheEndGrowsIn8MiBStepsWithZeros) {
    TVirtBuffer buffer(MiB);
    // Reading one past the end grows as well: 1 MiB + 8 MiB = 9 MiB. Writing at 32 MiB then steps
    // 9, 17, 25, 33 MiB, the first size that holds it.
    EXPECT_EQ(buffer.ReadByte(MiB), 0);
    EXPECT_EQ(buffer.Size(), 9 * MiB);
    buffer.WriteByte(32 * MiB, 0x5A);
    EXPECT_EQ(buffer.Size(), 33 * MiB);
    EXPECT_EQ(buffer.ReadByte(32 * MiB), 0x5A);
    EXPECT_EQ(buffer.ReadByte(32 * MiB - 1), 0);
}

TEST(TVirtBuffer, NeverGrowsPastTheLimit) {
    TVirtBuffer buffer(MiB);
    buffer.WriteByte(0x10, 0x77);
    // A growth that would pass MaxSize throws and leaves size and contents as they were.
    EXPECT_EQ(ErrorOf([&] { buffer.ReadByte(TVirtBuffer::MaxSize); }),
              "Unable to reallocate buffer.");
    EXPECT_EQ(ErrorOf([&] { buffer.WriteByte(0xFFFFFFFF, 1); }), "Unable to reallocate buffer.");
    EXPECT_EQ(buffer.Size(), MiB);
    EXPECT_EQ(buffer.ReadByte(0x10), 0x77);
    // The last step is cut short at the limit, so every address below it is reachable.
    buffer.WriteByte(TVirtBuffer::MaxSize - 1, 0x42);
    // From 1 MiB, 8 MiB steps reach 249 MiB and next would make 257 MiB; that step is cut to 256
    // MiB, which is MaxSize.
    EXPECT_EQ(buffer.Size(), TVirtBuffer::MaxSize);
    EXPECT_EQ(buffer.ReadByte(TVirtBuffer::MaxSize - 1), 0x42);
}

TEST(TVirtBuffer, FillRange) {
    struct Case {
        uint32_t start, end;
        uint32_t firstChanged, lastChanged; // lastChanged < firstChanged: nothing written
    };
    // Fill writes start..end with both ends included, but only when start is below end once the
    // end is clipped to the last byte: 0..0xFFFFFFFF becomes 0..0x3FF, 0x3FF..0x500 becomes
    // 0x3FF..0x3FF and writes nothing, like 5..5.
    const Case cases[] = {{5, 5, 1, 0},         {6, 5, 1, 0},
                          {5, 6, 5, 6},         {0, 0xFFFFFFFF, 0, 0x3FF},
                          {0x3FF, 0x500, 1, 0}, {0x3FE, 0x500, 0x3FE, 0x3FF}};
    for (const Case& c : cases) {
        TVirtBuffer buffer(0x400);
        buffer.Fill(c.start, c.end, 0xA5);
        for (uint32_t a = 0; a < 0x400; ++a) {
            const bool changed = a >= c.firstChanged && a <= c.lastChanged;
            ASSERT_EQ(buffer.ReadByte(a), changed ? 0xA5 : 0)
                << c.start << ".." << c.end << " @" << a;
        }
        EXPECT_EQ(buffer.Size(), 0x400u);
        // Writing 0xA5 over zeros clears NothingLoaded exactly when some byte was written.
        EXPECT_EQ(buffer.NothingLoaded(), c.lastChanged < c.firstChanged);
    }
}

TEST(TVirtBuffer, WriteWindowDropsWritesOutsideIt) {
    TVirtBuffer buffer(0x400);
    // The window includes both ends; fills and writes outside it are dropped.
    buffer.SetWriteWindow(0x100, 0x1FF);
    buffer.Fill(0, 0x2FF, 0x11);
    buffer.WriteByte(0x0FF, 0x22);
    buffer.WriteByte(0x200, 0x22);
    buffer.WriteByte(0x800000, 0x22); // dropped before it could grow the block
    EXPECT_EQ(buffer.Size(), 0x400u);
    EXPECT_EQ(buffer.ReadByte(0x0FF), 0);
    EXPECT_EQ(buffer.ReadByte(0x100), 0x11);
    EXPECT_EQ(buffer.ReadByte(0x1FF), 0x11);
    EXPECT_EQ(buffer.ReadByte(0x200), 0);
    buffer.SetWriteWindow(0x10, 0x10); // start not below end: off
    buffer.WriteByte(0x0FF, 0x33);
    EXPECT_EQ(buffer.ReadByte(0x0FF), 0x33);
}

// Writes after something was loaded take a shorter way; each change of the window, the size
// or the flag applies to the very next write.
TEST(TVirtBuffer, EachWriteFollowsTheLatestWindowSizeAndNothingLoadedFlag) {
    TVirtBuffer buffer(0x400);
    buffer.WriteByte(0x10, 1);
    EXPECT_FALSE(buffer.NothingLoaded());
    // Even on the shorter path, the bytes just outside the window, 0xFF and 0x200, stay 0.
    buffer.SetWriteWindow(0x100, 0x1FF);
    Put(buffer, 0x0FF, {2, 2});
    Put(buffer, 0x1FF, {2, 2});
    EXPECT_EQ(Contents(buffer, 0x0FF, 0x100), (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(Contents(buffer, 0x1FF, 0x200), (std::vector<uint8_t>{2, 0}));
    buffer.ClearWriteWindow();
    buffer.WriteByte(0x20, 3);
    EXPECT_EQ(buffer.ReadByte(0x20), 3);
    // RestoreNothingLoaded(true) sets the flag back, and the next writes are judged against it:
    // the same value 3 keeps it, 4 at 0x21 clears it.
    buffer.RestoreNothingLoaded(true);
    buffer.WriteByte(0x20, 3);
    EXPECT_TRUE(buffer.NothingLoaded());
    buffer.WriteByte(0x21, 4);
    EXPECT_FALSE(buffer.NothingLoaded());
    buffer.WriteByte(0x400, 5);
    EXPECT_EQ(buffer.Size(), 0x400 + TVirtBuffer::GrowthStep);
    EXPECT_EQ(buffer.ReadByte(0x400), 5);
    // A window set after the growth still drops the write at 0x400, which keeps its 5.
    buffer.SetWriteWindow(0x300, 0x3FF);
    Put(buffer, 0x3FF, {6, 6});
    EXPECT_EQ(Contents(buffer, 0x3FF, 0x400), (std::vector<uint8_t>{6, 5}));
}

TEST(TVirtBuffer, FillWithTheValuesPresentLeavesNothingLoaded) {
    TVirtBuffer buffer(0x100);
    // Clear(0) over zeros changes no byte, so the flag stays set, as does a Fill with the value
    // present.
    buffer.Clear(0);
    buffer.Fill(0x10, 0x20, 0);
    EXPECT_TRUE(buffer.NothingLoaded());
    buffer.Clear(0xFF);
    EXPECT_FALSE(buffer.NothingLoaded());
}

TEST(TVirtBuffer, CopyBlock) {
    struct Case {
        uint32_t start, end, destination;
        bool copied;
    };
    // Ranges include both ends; overlapping copies in either direction yield the source bytes as
    // they were before the copy, which expected builds through a temporary. Destination end 0x31 +
    // 0xF = 0x40 and source end 0x40 both fall one past the 0x40-byte block, so those copies are
    // refused.
    const Case cases[] = {
        {0x10, 0x1F, 0x18, true},  // destination above, overlapping
        {0x18, 0x27, 0x10, true},  // destination below, overlapping
        {0x00, 0x0F, 0x30, true},  // apart
        {0x10, 0x10, 0x20, false}, // start not below end
        {0x10, 0x1F, 0x10, false}, // onto itself
        {0x10, 0x1F, 0x31, false}, // destination end past the block
        {0x30, 0x40, 0x00, false}, // source end past the block
    };
    for (const Case& c : cases) {
        TVirtBuffer buffer(0x40);
        std::vector<uint8_t> expected(0x40);
        // Bytes 1..0x40, so every byte is non-zero and distinct.
        std::iota(expected.begin(), expected.end(), 1);
        Put(buffer, 0, expected);
        buffer.SetWriteWindow(0, 1); // copies ignore the window
        buffer.CopyBlock(c.start, c.end, c.destination);
        if (c.copied) {
            const std::vector<uint8_t> source(expected.begin() + c.start,
                                              expected.begin() + c.end + 1);
            std::copy(source.begin(), source.end(), expected.begin() + c.destination);
        }
        EXPECT_EQ(Contents(buffer, 0, 0x3F), expected) << c.start << " -> " << c.destination;
    }
}

TEST(TVirtBuffer, ChecksumByWordWidth) {
    struct Case {
        int32_t bits;
        uint32_t step;
        std::vector<uint8_t> bytes; // at address 0; the range is all of them
        int32_t sum;
    };
    // 16-bit words are read low byte first, 0x34,0x12 being 0x1234. The step counts words: 16 bits
    // with step 2 takes words at 0 and 4, 1 + 2 = 3. Narrower widths keep only some bits: 0x3C at
    // 4 bits counts 0x30, 0x1234 at 12 bits counts 0x1000 and 0x0FFF counts 0, and two 0xFFFF
    // words at 9 bits give 0xFE00 each, 0x1FC00 in all.
    const Case cases[] = {
        {8, 1, {1, 2, 3}, 6},
        {1, 1, {0xFF}, 0xFE},
        {4, 1, {0x3C}, 0x30},
        {7, 1, {0xFF, 0xFF}, 0x100},
        {8, 2, {1, 2, 3, 4, 5}, 9},
        {16, 1, {0x34, 0x12, 0x78, 0x56}, 0x68AC},
        {16, 1, {0x34, 0x12, 0x78}, 0x1234}, // no word starts at the last byte
        {16, 2, {1, 0, 9, 9, 2, 0, 9, 9}, 3},
        {12, 1, {0x34, 0x12}, 0x1000},
        {12, 1, {0x34, 0x12, 0xFF, 0x0F}, 0x1000},
        {9, 1, {0xFF, 0xFF, 0xFF, 0xFF}, 0x1FC00}, // the widened mask keeps the carry
        {15, 1, {0x00, 0xC0}, 0x8000},
    };
    for (const Case& c : cases) {
        TVirtBuffer buffer(0x100);
        Put(buffer, 0, c.bytes);
        // The range is 0..size - 1 of the bytes put; a word counts only if it ends within it.
        EXPECT_EQ(buffer.InternalChecksum(c.bits, c.step, 0, c.bytes.size() - 1), c.sum)
            << c.bits << " bits, step " << c.step;
    }
}

TEST(TVirtBuffer, ChecksumRangeIncludesBothEndsAndReachesPastTheBlock) {
    TVirtBuffer buffer(0x100);
    buffer.Fill(0, 0xFF, 1);
    EXPECT_EQ(buffer.InternalChecksum(8, 1, 0x10, 0x1F), 16);
    EXPECT_EQ(buffer.InternalChecksum(8, 1, 0x20, 0x1F), 0);
    // 0xF0..0x10F reaches 0x10 bytes past the 0x100-byte block; they read as zero after one
    // GrowthStep, so the sum stays 16.
    EXPECT_EQ(buffer.InternalChecksum(8, 1, 0xF0, 0x10F), 16);
    EXPECT_EQ(buffer.Size(), 0x100u + TVirtBuffer::GrowthStep);
}

TEST(TVirtBuffer, ChecksumWrapsAsASigned32BitSum) {
    TVirtBuffer buffer(TVirtBuffer::MaxSize);
    buffer.Clear(0xFF);
    const int64_t last = TVirtBuffer::MaxSize - 1;
    // 0x10000000 bytes of 0xFF sum to 0xFF0000000, whose low 32 bits are 0xF0000000; as 16-bit
    // words, 0x8000000 x 0xFFFF = 0x7FFF8000000 leaves 0xF8000000.
    EXPECT_EQ(buffer.InternalChecksum(8, 1, 0, last), static_cast<int32_t>(0xF0000000));
    EXPECT_EQ(buffer.InternalChecksum(16, 1, 0, last), static_cast<int32_t>(0xF8000000));
}

TEST(TVirtBuffer, UnknownWordWidthRaisesAndKeepsTheChecksum) {
    TVirtBuffer buffer(0x100);
    buffer.SetChecksum(77);
    // 0, 17 and -1 all raise the same error, and the stored checksum stays 77.
    for (int32_t bits : {0, 17, -1})
        EXPECT_EQ(ErrorOf([&] { buffer.InternalChecksum(bits, 1, 0, 0xFF); }),
                  "TVirtBuffer: Unknown checksum type!");
    EXPECT_EQ(buffer.Checksum(), 77);
}

TEST(TVirtBuffer, WithoutADeviceTheChecksumIsTheByteSumOfTheWholeBlock) {
    TVirtBuffer buffer(0x100);
    Put(buffer, 0, {1, 2});
    buffer.WriteByte(0xFF, 3);
    // UpdateChecksum stores what InternalChecksum computes; with no device that is the byte sum of
    // the whole block, 1 + 2 + 3.
    buffer.UpdateChecksum();
    EXPECT_EQ(buffer.Checksum(), 6);
    EXPECT_EQ(buffer.InternalChecksum(), 6);
}

TEST(TVirtBuffer, WithADeviceTheChecksumCoversItsRangeByItsWidthAndSplits) {
    // The buffer is not given the device, yet its checksum follows this device's geometry.
    test::ActiveFixtureDevice device("FX8", 28, 8);
    TDevGeometry& geometry = device.Geometry();
    geometry.SetBufferBase(0x10);
    TVirtBuffer buffer(0x400);
    buffer.Fill(0, 0x3FF, 1);
    // 256 bytes of 1 from base 0x10.
    EXPECT_EQ(buffer.InternalChecksum(), 0x100); // 0x10..0x10F, both ends included
    geometry.SetSplits(2);
    geometry.SetSelectedSplit(2);
    // Byte 0x11 lies among split 2's bytes, so changing it from 1 to 5 adds 4.
    buffer.WriteByte(0x11, 5);
    EXPECT_EQ(buffer.InternalChecksum(), 0x100 + 4); // every second byte from 0x11 to 0x210
    geometry.SetWordBits(0);
    EXPECT_EQ(ErrorOf([&] { buffer.InternalChecksum(); }), "TVirtBuffer: Unknown checksum type!");
}

TEST(TVirtBuffer, AutomaticChecksumIsRecomputedOncePerBulkChange) {
    TVirtBuffer buffer(0x100);
    std::vector<std::optional<int32_t>> told;
    buffer.SetChangeCallback([&](std::optional<int32_t> sum) { told.push_back(sum); });
    // While the automatic checksum is off, writes send nothing to the callback.
    buffer.WriteByte(0, 5);
    EXPECT_TRUE(told.empty());
    buffer.SetAutoChecksum(true);
    // Switching on computes and sends once, 5; the second call sends nothing. The Fill then adds 2
    // (7), and copying two bytes of 1 over zeros adds 2 more (9).
    buffer.SetAutoChecksum(true);
    buffer.Fill(0x10, 0x11, 1);
    buffer.CopyBlock(0x10, 0x11, 0x20);
    buffer.CopyBlock(0x10, 0x10, 0x20); // refused: nothing recomputed
    EXPECT_EQ(told, (std::vector<std::optional<int32_t>>{5, 7, 9}));
    EXPECT_TRUE(buffer.AutoChecksum());
    buffer.SetAutoChecksum(false);
    buffer.Fill(0x30, 0x31, 1);
    EXPECT_EQ(told.size(), 3u);
}

TEST(TVirtBuffer, AutomaticChecksumStaysOffWhenSwitchingItOnFails) {
    TVirtBuffer buffer(0x100);
    bool failing = true;
    buffer.SetChangeCallback([&](std::optional<int32_t>) {
        if (failing)
            throw EZuvError("display gone");
    });
    // The callback's throw leaves the automatic checksum off, so the Fill after it calls no
    // callback and raises nothing.
    EXPECT_EQ(ErrorOf([&] { buffer.SetAutoChecksum(true); }), "display gone");
    EXPECT_FALSE(buffer.AutoChecksum());
    EXPECT_EQ(ErrorOf([&] { buffer.Fill(0, 0xFF, 1); }), "") << "no checksum while it is off";
    failing = false;
    buffer.SetAutoChecksum(true);
    // Once switched on, the 256 bytes of 1 sum to 0x100.
    EXPECT_EQ(buffer.Checksum(), 0x100);
}

TEST(TVirtBuffer, SuppressedNotificationStoresTheChecksumSilently) {
    TVirtBuffer buffer(0x10);
    int calls = 0;
    buffer.SetChangeCallback([&](std::optional<int32_t>) { ++calls; });
    buffer.SetNotificationSuppressed(true);
    // While suppressed, SetChecksum stores without calling the callback; unsuppressed, each
    // SetChecksum calls it.
    buffer.SetChecksum(42);
    EXPECT_EQ(buffer.Checksum(), 42);
    EXPECT_EQ(calls, 0);
    buffer.SetNotificationSuppressed(false);
    buffer.SetChecksum(43);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zuv

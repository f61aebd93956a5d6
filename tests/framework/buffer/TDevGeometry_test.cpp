/*
 * Checks TDevGeometry, which holds a device's word width, size, address range, splits and sets,
 * and derives from them where the device's bytes lie in the buffer. Most tests set the inputs
 * through setters and compare the derived counts and addresses with worked cases, while Recorded
 * captures every change notification so whole notices can be compared. Bad input is clamped or
 * refused rather than thrown, and the byte counts are checked at the edges of 32-bit arithmetic.
 */
#include "framework/buffer/TDevGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zuv {
namespace {

// One notification as the callback passes it; the defaulted equality lets tests compare single
// notices and whole vectors of them.
struct Notice {
    bool valid;
    int32_t sets, selectedSet, splits, selectedSplit;
    bool operator==(const Notice&) const = default;
};

// A geometry whose notifications are recorded.
struct Recorded {
    TDevGeometry geometry;
    std::vector<Notice> notices;
    // The callback checks that the sender is this very geometry. Installing it already sends one
    // notice, so notices is never empty after construction.
    Recorded() {
        geometry.SetOnChange([this](TDevGeometry& sender, bool valid, int32_t sets,
                                    int32_t selectedSet, int32_t splits, int32_t selectedSplit) {
            EXPECT_EQ(&sender, &geometry);
            notices.push_back({valid, sets, selectedSet, splits, selectedSplit});
        });
    }
};

TEST(TDevGeometry, InstallingANotificationSendsItOnceAndAnEmptyOneKeepsIt) {
    Recorded r;
    EXPECT_EQ(r.notices, (std::vector<Notice>{{true, 1, 1, 1, 1}}));
    // An empty callback leaves the earlier one in place, which is why SetSets(3) is still
    // recorded, with sets 3 and the rest at 1.
    r.geometry.SetOnChange(nullptr);
    r.geometry.SetSets(3);
    EXPECT_EQ(r.notices.back(), (Notice{true, 3, 1, 1, 1}));
}

TEST(TDevGeometry, CountsOutside1To8Become1AndNotifyInvalid) {
    struct Case {
        int32_t value;
        int32_t stored;
        bool valid;
    };
    // Each case gives the value passed, what is stored and whether the notice calls the geometry
    // valid; 0, -1 and 9 all fall back to 1 with valid false.
    const Case cases[] = {{9, 1, false}, {0, 1, false}, {-1, 1, false}, {8, 8, true}, {1, 1, true}};
    for (const Case& c : cases) {
        Recorded r;
        r.geometry.SetSplits(c.value);
        EXPECT_EQ(r.geometry.Splits(), c.stored) << c.value;
        EXPECT_EQ(r.notices.back(), (Notice{c.valid, 1, 1, c.stored, 1})) << c.value;
        // The selected set is held to 1..8 on its own, not to the set count: selecting 8 with one
        // set still notifies valid, with selectedSet 8.
        r.geometry.SetSelectedSet(c.value);
        EXPECT_EQ(r.notices.back(), (Notice{c.valid, 1, c.stored, c.stored, 1})) << c.value;
    }
}

TEST(TDevGeometry, WordWidthRoundsUpToWholeBytes) {
    // Bytes per word is the bit count rounded up to whole bytes, 17 bits giving 3; zero bits still
    // take one byte, but WordBitsRounded stays 0 for it.
    const std::pair<int32_t, int32_t> cases[] = {{8, 1},  {12, 2}, {16, 2},
                                                 {17, 3}, {32, 4}, {0, 1}};
    for (const auto& [bits, bytes] : cases) {
        TDevGeometry g;
        g.SetWordBits(bits);
        EXPECT_EQ(g.BytesPerWord(), bytes) << bits;
        EXPECT_EQ(g.WordBitsRounded(), bits ? bytes * 8 : 0) << bits;
    }
}

TEST(TDevGeometry, AddressRangeFollowsTheDeviceSizeUnsigned) {
    TDevGeometry g;
    g.SetStartAddress(-5); // size 0: every address is accepted
    EXPECT_EQ(g.StartAddress(), -5);
    // Once a size is set, the end address follows it to size - 1, here 0x1FFF.
    g.SetDeviceSize(0x2000);
    EXPECT_EQ(g.EndAddress(), 0x1FFF);
    g.SetEndAddress(0x10);
    // A start above the end pulls the end up to it, so both read 0x1FFF.
    g.SetStartAddress(0x1FFF);
    EXPECT_EQ(g.StartAddress(), 0x1FFF);
    EXPECT_EQ(g.EndAddress(), 0x1FFF);
    // 0x2000 is past the last address and -1 reads as 0xFFFFFFFF unsigned, so both are refused and
    // the start stays 0x1FFF.
    g.SetStartAddress(0x2000);
    g.SetStartAddress(-1);
    EXPECT_EQ(g.StartAddress(), 0x1FFF);
    g.SetStartAddress(0x100);
    // An end below the start ends up at the start, 0x100.
    g.SetEndAddress(0x80);
    EXPECT_EQ(g.EndAddress(), 0x100);
    // A size of 0 is refused; the earlier 0x2000 stays.
    g.SetDeviceSize(0);
    EXPECT_EQ(g.DeviceSize(), 0x2000);
}

TEST(TDevGeometry, DerivedValues) {
    struct Case {
        int32_t base, splits, split, sets, set, bits, size;
        int32_t bytesPerSet, first, count, last, lastAddress;
    };
    // Second case worked: one byte per word, so a set is 0x1000 words x 1 byte x 2 splits = 0x2000
    // bytes; the first byte is base 0x100 + one set 0x2000 + 1 byte for split 2 = 0x2101, the last
    // is 0x2101 + 0x2000 - 1 = 0x4100, and both sets end at 0x100 + 2 x 0x2000 - 1 = 0x40FF. In
    // the third case 12 bits take 2 bytes, so split 3 starts at byte 4.
    const Case cases[] = {
        {0, 1, 1, 1, 1, 16, 0x2000, 0x4000, 0, 0x4000, 0x3FFF, 0x3FFF},
        {0x100, 2, 2, 2, 2, 8, 0x1000, 0x2000, 0x2101, 0x2000, 0x4100, 0x40FF},
        {0, 4, 3, 1, 1, 12, 0x100, 0x800, 4, 0x800, 0x803, 0x7FF},
    };
    for (const Case& c : cases) {
        TDevGeometry g;
        g.SetBufferBase(c.base);
        g.SetWordBits(c.bits);
        g.SetDeviceSize(c.size);
        g.SetSplits(c.splits);
        g.SetSelectedSplit(c.split);
        g.SetSets(c.sets);
        g.SetSelectedSet(c.set);
        EXPECT_EQ(g.BytesPerSet(), c.bytesPerSet);
        EXPECT_EQ(g.FirstBufferByte(), c.first);
        EXPECT_EQ(g.RangeBytes(), c.count);
        EXPECT_EQ(g.BufferByteCount(), c.count);
        EXPECT_EQ(g.LastBufferByte(), c.last);
        EXPECT_EQ(g.LastBufferAddress(), c.lastAddress);
    }
}

// Whatever a library reports: the byte counts are exact in 64 bits, and the 32-bit values wrap
// as 32-bit arithmetic does, without overflowing on the way.
TEST(TDevGeometry, ExtremeWidthsAndSizesCountIn64Bits) {
    TDevGeometry g;
    g.SetWordBits(0x7FFFFFFF);
    // 0x7FFFFFFF bits round up to 0x10000000 bytes, and 0x10000000 x 8 = 0x80000000 wraps to
    // INT32_MIN.
    EXPECT_EQ(g.BytesPerWord(), 0x10000000);
    EXPECT_EQ(g.WordBitsRounded(), INT32_MIN);
    g.SetStartAddress(INT32_MIN); // size 0: every address is accepted
    g.SetEndAddress(INT32_MAX);
    g.SetSplits(8);
    // INT32_MIN..INT32_MAX spans all 2^32 addresses, times 2^28 bytes per word gives 2^60.
    // RangeBytes also counts the 8 splits, 2^63, whose low 32 bits are 0.
    EXPECT_EQ(g.RangeByteCount(), int64_t{1} << 60);
    EXPECT_EQ(g.RangeBytes(), 0);
    EXPECT_EQ(g.DeviceByteCount(), 0);

    // Size INT32_MIN is 2^31 read unsigned, so the end becomes 2^31 - 1 = INT32_MAX and the device
    // holds 2^31 x 2^28 = 2^59 bytes; splits are not counted in DeviceByteCount.
    g.SetDeviceSize(INT32_MIN);
    EXPECT_EQ(g.EndAddress(), INT32_MAX);
    EXPECT_EQ(g.DeviceByteCount(), int64_t{1} << 59) << "the size read as unsigned";
    g.SetStartAddress(INT32_MIN); // past the last device address
    EXPECT_EQ(g.StartAddress(), 0);
    // A set is 2^59 x 8 splits = 2^62 bytes, which wraps to 0 in 32 bits, so the last buffer
    // address is base 0 + 0 - 1 = -1.
    EXPECT_EQ(g.BytesPerSet(), 0);
    EXPECT_EQ(g.LastBufferAddress(), -1);

    g.SetWordBits(16);
    g.SetDeviceSize(0x7FFFFFFF);
    EXPECT_EQ(g.DeviceByteCount(), 0xFFFFFFFE);
    EXPECT_EQ(g.RangeByteCount(), 0xFFFFFFFE);
    // 0x7FFFFFFF words x 2 bytes = 0xFFFFFFFE; RangeBytes multiplies that by the 8 splits to
    // 0x7FFFFFFF0, whose low 32 bits read as -16.
    EXPECT_EQ(g.RangeBytes(), -16);
}

TEST(TDevGeometry, DeviceToBufferAgreesWithTheRangeForEverySplitAndSet) {
    for (int32_t splits : {1, 2, 4}) {
        for (int32_t set : {1, 2}) {
            for (int32_t split = 1; split <= splits; ++split) {
                TDevGeometry g;
                g.SetBufferBase(0x40);
                g.SetWordBits(16);
                g.SetDeviceSize(0x100);
                g.SetSplits(splits);
                g.SetSelectedSplit(split);
                g.SetSets(2);
                g.SetSelectedSet(set);
                EXPECT_EQ(g.DeviceToBuffer(0), static_cast<uint32_t>(g.FirstBufferByte()));
                // Words of one split lie 2 x splits bytes apart, so device word 0xFF starts at
                // first + 0xFF x 2 x splits, and the range's last byte is 2 x splits - 1 beyond
                // it.
                EXPECT_EQ(g.DeviceToBuffer(0xFF) + 2 * splits - 1,
                          static_cast<uint32_t>(g.LastBufferByte()));
            }
        }
    }
}

TEST(TDevGeometry, DeviceToBufferOfTheSecondSplitOfTheSecondSet) {
    TDevGeometry g;
    g.SetBufferBase(0x40);
    g.SetWordBits(16);
    g.SetDeviceSize(0x100);
    g.SetSplits(2);
    g.SetSelectedSplit(2);
    g.SetSets(2);
    g.SetSelectedSet(2);
    // Base 0x40, plus one set of 0x100 words x 2 bytes x 2 splits = 0x400, plus 2 bytes for split
    // 2, plus address 3 times the 4-byte stride.
    EXPECT_EQ(g.DeviceToBuffer(3), 0x40u + 0x400 + 2 + 3 * 4);
}

TEST(TDevGeometry, SetBufferEndMovesTheBaseOnlyWhenItStaysAtZeroOrAbove) {
    // Two sets of 1000h bytes from base 55h: the end must be 1FFFh or more.
    const struct {
        int32_t end, base, last;
    } cases[] = {
        {0x1FFE, 0x55, 0x2054}, {0x1FFF, 0, 0x1FFF}, {0x2FFF, 0x1000, 0x2FFF}, {-1, 0x55, 0x2054}};
    // SetBufferEnd puts the base at end - 0x1FFF: 0x1FFF gives 0 and 0x2FFF gives 0x1000, while
    // 0x1FFE and -1 would make it negative, so the base stays 0x55 and the last address 0x55 +
    // 0x2000 - 1 = 0x2054.
    for (const auto& c : cases) {
        TDevGeometry g;
        g.SetDeviceSize(0x1000);
        g.SetSets(2);
        g.SetBufferBase(0x55);
        g.SetBufferEnd(c.end);
        EXPECT_EQ(g.BufferBase(), c.base) << c.end;
        EXPECT_EQ(g.LastBufferAddress(), c.last) << c.end;
    }
}

TEST(TDevGeometry, ResetKeepsSizesAndSelectsOneSplitAndSet) {
    Recorded r;
    r.geometry.SetWordBits(16);
    r.geometry.SetDeviceSize(0x400);
    r.geometry.SetSplits(4);
    r.geometry.SetSelectedSet(3);
    r.geometry.SetBufferBase(7);
    const size_t sent = r.notices.size();
    r.geometry.Reset();
    // Reset sends no notice; it goes back to one split, set 1 and end address 0, and keeps size,
    // width and base as they were.
    EXPECT_EQ(r.notices.size(), sent);
    EXPECT_EQ(r.geometry.Splits(), 1);
    EXPECT_EQ(r.geometry.SelectedSet(), 1);
    EXPECT_EQ(r.geometry.EndAddress(), 0);
    EXPECT_EQ(r.geometry.DeviceSize(), 0x400);
    EXPECT_EQ(r.geometry.WordBits(), 16);
    EXPECT_EQ(r.geometry.BufferBase(), 7);
}

} // namespace
} // namespace zuv

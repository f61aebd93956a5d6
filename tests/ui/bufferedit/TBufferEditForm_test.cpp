#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "framework/buffer/TDevGeometry.h"
#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TStatusStack.h"
#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/InertEditorPeers.h"
#include "ui/bufferedit/TAsciiGrid.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/bufferedit/THexGrid.h"

using zuv::ui::TAddressRange;
using zuv::ui::TBufferEditForm;

namespace zuv {
namespace {

std::vector<uint8_t> Bytes(uint32_t start, uint32_t count) {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i)
        bytes.push_back(VirtBuffer->ReadByte(start + i));
    return bytes;
}

// The buffer editor over a 1 MiB buffer, with an 8-bit device of 64 KiB active, so the last
// buffer address is 0xFFFF, a main window whose buffer range is 0..0x2FF, and a status stack.
// There is no fill dialog until a test gives one, remaking the window with it.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        VirtBuffer = &buffer;
        StatusStack = &status;
        dll = ReplaceActiveDevDLL(
            std::make_unique<TDevDLL>(ZUV_FIXTURE_DIR "FxDevGood.dll", programmer));
        ASSERT_TRUE(dll->SelectDevice("FX8", "Fixture", "Dip", 28, 8));
        dll->Geometry()->SetDeviceSize(0x10000);
        peers = test::InertEditorPeers();
        peers.RunFillDialog = nullptr;
        peers.BufferRange = [] { return TAddressRange{0, 0x2FF}; };
        peers.RunSearchDialog = [this](std::optional<TAddressRange> preset) {
            if (preset)
                search.Range = *preset;
            ++searchRuns;
            return true;
        };
        peers.SearchRequest = [this] { return search; };
        peers.SetSearchStart = [this](uint32_t start) { search.Range.Start = start; };
        form = std::make_unique<TBufferEditForm>(peers);
    }
    void TearDown() override {
        form.reset();
        ReplaceActiveDevDLL();
        StatusStack = nullptr;
        VirtBuffer = nullptr;
    }

    void Put(uint32_t address, std::vector<uint8_t> bytes) {
        for (uint8_t byte : bytes)
            buffer.WriteByte(address++, byte);
    }
    QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(name); }
    uint32_t Address() const { return form->HexGrid1()->Address(); }

    test::ScopedConfig config;
    test::ScriptedMessageBoxes boxes;
    TVirtBuffer buffer{0x100000};
    TStatusStack status;
    std::shared_ptr<TProgDLL> programmer =
        std::make_shared<TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv");
    TDevDLL* dll = nullptr; // the active one
    std::unique_ptr<TBufferEditForm> form;
    TBufferEditForm::Peers peers;
    TBufferEditForm::TSearch search;
    int searchRuns = 0;
};

TEST_F(EditorTest, PatternFillRepeatsAndIsCutAtTheEnd) {
    const uint8_t pattern[] = {0x12, 0x34, 0x56};
    Put(0x0F, {0xEE});
    Put(0x15, {0xEE});
    form->FillRange(3, pattern, 0x10, 0x14);
    EXPECT_EQ(Bytes(0x0F, 7), (std::vector<uint8_t>{0xEE, 0x12, 0x34, 0x56, 0x12, 0x34, 0xEE}));

    form->FillRange(1, pattern, 5, 5);
    EXPECT_EQ(buffer.ReadByte(5), 0x12) << "a one-byte range is filled";
    form->FillRange(0, pattern, 6, 8);
    form->FillRange(3, pattern, 9, 8);
    EXPECT_EQ(Bytes(6, 3), (std::vector<uint8_t>{0, 0, 0}));
}

TEST_F(EditorTest, FillsWriteRegardlessOfTheWriteWindowAndKeepIt) {
    buffer.SetWriteWindow(0x100, 0x1FF);
    buffer.SetAutoChecksum(true);
    QTest::mouseClick(Button("FillFFButton"), Qt::LeftButton);
    EXPECT_EQ(Bytes(0, 0x300), std::vector<uint8_t>(0x300, 0xFF));
    EXPECT_EQ(buffer.ReadByte(0x300), 0);
    EXPECT_TRUE(buffer.WriteWindowOn());
    EXPECT_EQ(buffer.WriteWindowStart(), 0x100u);
    EXPECT_EQ(buffer.WriteWindowEnd(), 0x1FFu);
    EXPECT_TRUE(buffer.AutoChecksum());
    EXPECT_EQ(buffer.Checksum(), 0x300 * 0xFF) << "recomputed after the fill";

    buffer.WriteByte(0x150, 0x00);
    QTest::mouseClick(Button("Fill00Button"), Qt::LeftButton);
    EXPECT_EQ(Bytes(0, 0x300), std::vector<uint8_t>(0x300, 0x00));
}

TEST_F(EditorTest, RandomFillKeepsToTheWriteWindow) {
    buffer.SetWriteWindow(0x100, 0x1FF);
    form->RandBtnClick();
    EXPECT_EQ(Bytes(0, 0x100), std::vector<uint8_t>(0x100, 0));
    EXPECT_EQ(Bytes(0x200, 0x100), std::vector<uint8_t>(0x100, 0));
    EXPECT_NE(Bytes(0x100, 0x100), std::vector<uint8_t>(0x100, 0));
}

TEST_F(EditorTest, FillDialogIsPresetOnItsFirstUseOnly) {
    std::vector<std::optional<TAddressRange>> presets;
    peers.RunFillDialog = [&](std::optional<TAddressRange> preset) {
        presets.push_back(preset);
        return std::optional<TBufferEditForm::TFill>({{0x20, 0x23}, {0xAB}});
    };
    form = std::make_unique<TBufferEditForm>(peers);
    form->FillButtonClick();
    form->FillButtonClick();
    ASSERT_EQ(presets.size(), 2u);
    ASSERT_TRUE(presets[0]);
    EXPECT_EQ(presets[0]->End, 0x2FFu);
    EXPECT_FALSE(presets[1]);
    EXPECT_EQ(Bytes(0x1F, 6), (std::vector<uint8_t>{0, 0xAB, 0xAB, 0xAB, 0xAB, 0}));
}

TEST_F(EditorTest, FillWithoutItsDialogSaysSo) {
    form->FillButtonClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Unable to create TFillForm dialog!");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Internal Error");
}

TEST_F(EditorTest, SearchFindsContinuesBehindTheHitAndReportsMisses) {
    Put(0x1234, {'A', 'B'});
    Put(0x2000, {'A', 'B'});
    search.Data = {'A', 'B'};
    form->SearchButtonClick();
    EXPECT_EQ(search.Range.End, 0x2FFu) << "preset with the main window's range";
    search.Range.End = 0xFFFF;
    EXPECT_TRUE(boxes.Boxes().size() == 1 && boxes.Boxes()[0].text == "Search data not found.")
        << "nothing in 0..0x2FF";
    EXPECT_TRUE(Button("SearchAgainBtn")->isEnabled());

    boxes.Clear();
    search.Range.Start = 0;
    form->SearchButtonClick();
    EXPECT_EQ(Address(), 0x1234u);
    EXPECT_EQ(form->AsciiGrid1()->Address(), 0x1234u);
    EXPECT_EQ(search.Range.Start, 0x1235u);
    EXPECT_EQ(search.Range.End, 0xFFFFu) << "no preset once a search was confirmed";

    search.Range.Start = 0; // Again starts behind the cursor, whatever the dialog holds
    form->SearchAgainBtnClick();
    EXPECT_EQ(Address(), 0x2000u);
    EXPECT_EQ(search.Range.Start, 0x2001u);
    form->SearchAgainBtnClick();
    EXPECT_EQ(Address(), 0x2000u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Not found");
    EXPECT_EQ(boxes.Boxes()[0].icon, platform::MsgIcon::None);

    QTest::keyClick(form->HexGrid1(), Qt::Key_F3);
    EXPECT_EQ(searchRuns, 3) << "F3 opens the search";
}

TEST(FindPattern, ComparesFromEachPositionUpToEnd) {
    TVirtBuffer buffer(0x100000);
    VirtBuffer = &buffer;
    const uint8_t data[] = {7, 8, 9};
    const uint8_t zeros[] = {0, 0};
    for (uint32_t i = 0; i < 3; ++i)
        buffer.WriteByte(0x100 + i, data[i]);
    struct Case {
        uint32_t start;
        uint32_t end;
        const uint8_t* pattern;
        uint32_t length;
        bool found;
        uint32_t position;
    };
    const Case cases[] = {
        {0, 0xFFFFF, data, 3, true, 0x100},
        {0x100, 0x100, data, 3, true, 0x100},
        {0, 0xFF, data, 3, false, 0},
        {0x101, 0xFFFFF, data, 3, false, 0x101},
        {0x100, 0, data, 3, true, 0x100}, // the start is tried even beyond end
        {0x101, 0, data, 3, false, 0x101},
        {0xFFFFF, 0xFFFFF, zeros, 2, true, 0xFFFFF}, // read past the block, which grows
    };
    for (const Case& c : cases) {
        uint32_t position = c.start;
        EXPECT_EQ(TBufferEditForm::FindPattern(position, c.end, c.length, c.pattern), c.found)
            << std::hex << c.start << ".." << c.end;
        EXPECT_EQ(position, c.position) << std::hex << c.start << ".." << c.end;
    }
    EXPECT_EQ(buffer.Size(), 0x900000u);
    VirtBuffer = nullptr;
}

// The first hit at or after `position` up to `end` by comparing byte after byte, as the
// search is defined; only for patterns that stay inside the block.
std::optional<uint32_t> PlainFind(const TVirtBuffer& buffer, uint32_t position, uint32_t end,
                                  const std::vector<uint8_t>& pattern) {
    for (uint64_t p = position; p <= std::max(position, end); ++p) {
        if (std::equal(pattern.begin(), pattern.end(), buffer.Data() + p))
            return static_cast<uint32_t>(p);
    }
    return std::nullopt;
}

// Buffers of a few byte values, where first and last bytes of a pattern match often and
// partial matches abound, and of random bytes; patterns cut from the buffer, shifted by one
// byte, or placed at the very end of the block; ranges of every kind.
TEST(FindPattern, FindsWhatAComparisonAtEachPositionFinds) {
    constexpr uint32_t Size = 0x100000;
    std::mt19937 random(99);
    for (const uint32_t values : {2u, 4u, 256u}) {
        TVirtBuffer buffer(Size);
        VirtBuffer = &buffer;
        for (uint32_t a = 0; a < Size; ++a)
            buffer.WriteByte(a, static_cast<uint8_t>(random() % values));
        for (int round = 0; round < 60; ++round) {
            const uint32_t length = 1 + random() % (round % 3 == 0 ? 200 : 12);
            const uint32_t from = random() % (Size - length + 1);
            std::vector<uint8_t> pattern(buffer.Data() + from, buffer.Data() + from + length);
            if (round % 4 == 1)
                pattern.back() = static_cast<uint8_t>(pattern.back() + 1);
            if (round % 5 == 2) { // at the block's end, where the filter's last steps run
                for (uint32_t i = 0; i < length; ++i)
                    buffer.WriteByte(Size - length + i, pattern[i]);
            }
            const uint32_t lastPlace = Size - length;
            const uint32_t start = random() % (lastPlace + 1);
            const uint32_t end =
                round % 6 == 0 ? start : start + random() % (lastPlace - start + 1);
            uint32_t position = start;
            const std::optional<uint32_t> expected = PlainFind(buffer, start, end, pattern);
            EXPECT_EQ(TBufferEditForm::FindPattern(position, end, length, pattern.data()),
                      expected.has_value())
                << values << " values, round " << round;
            EXPECT_EQ(position, expected.value_or(start)) << values << " values, round " << round;
        }
        VirtBuffer = nullptr;
    }
}

// A pattern that starts with the only FFh of the buffer, placed at every place of the first
// steps of the search and of its last ones, found exactly there and nowhere before.
TEST(FindPattern, FindsAPatternAtEveryPlaceNearTheStartAndTheEndOfTheBlock) {
    constexpr uint32_t Size = 0x10000;
    TVirtBuffer buffer(Size);
    VirtBuffer = &buffer;
    std::mt19937 random(5);
    for (uint32_t a = 0; a < Size; ++a)
        buffer.WriteByte(a, static_cast<uint8_t>(random() & 0x7F));
    for (const uint32_t length : {1u, 2u, 7u, 200u}) {
        std::vector<uint8_t> pattern(length, 0xFE);
        pattern[0] = 0xFF;
        for (uint32_t place = 0; place <= Size - length; ++place) {
            if (place == 600)
                place = Size - length - 600;
            std::vector<uint8_t> saved(buffer.Data() + place, buffer.Data() + place + length);
            for (uint32_t i = 0; i < length; ++i)
                buffer.WriteByte(place + i, pattern[i]);
            uint32_t position = place % 3;
            EXPECT_TRUE(TBufferEditForm::FindPattern(position, Size - 1, length, pattern.data()));
            EXPECT_EQ(position, place) << "length " << length;
            for (uint32_t i = 0; i < length; ++i)
                buffer.WriteByte(place + i, saved[i]);
        }
    }
    VirtBuffer = nullptr;
}

// Zeros with one other byte inside: every place is a candidate of the first and last byte.
TEST(FindPattern, FindsAPatternOfZerosWithOneOtherByteAmongZeros) {
    TVirtBuffer buffer(0x100000);
    VirtBuffer = &buffer;
    std::vector<uint8_t> pattern(200, 0);
    pattern[100] = 1;
    buffer.WriteByte(0xABCDE + 100, 1);
    uint32_t position = 0;
    EXPECT_TRUE(TBufferEditForm::FindPattern(position, 0xFFFFF, 200, pattern.data()));
    EXPECT_EQ(position, 0xABCDEu);
    position = 0xABCDF;
    EXPECT_FALSE(TBufferEditForm::FindPattern(position, 0xFFFFF, 200, pattern.data()));
    VirtBuffer = nullptr;
}

// Zeros with one other byte first, inside or last, in a block of zeros, and in one of random
// zeros and ones, where every place is a candidate of any two of the pattern's bytes; placed so
// that it ends on the last byte of the block, of a step of the scan, or of the searched range.
TEST(FindPattern, FindsZerosWithOneOtherByteEndingOnTheLastByteOfABlock) {
    constexpr uint32_t Size = 0x10000;
    struct Case {
        bool noisy;
        std::vector<uint32_t> lengths;
    };
    // In the noisy block the patterns are long enough not to occur by chance.
    const Case cases[] = {{false, {2, 3, 8, 40}}, {true, {28, 40}}};
    for (const Case& c : cases) {
        TVirtBuffer buffer(Size);
        VirtBuffer = &buffer;
        std::mt19937 random(17);
        for (uint32_t a = 0; c.noisy && a < Size; ++a)
            buffer.WriteByte(a, static_cast<uint8_t>(random() & 1));
        for (const uint32_t length : c.lengths) {
            for (const uint32_t other : {0u, length / 2, length - 1}) {
                std::vector<uint8_t> pattern(length, 0);
                pattern[other] = 1;
                for (const uint32_t hitEnd : {Size - 1, 0x7FFFu, 0x80FFu, 0x40u + length}) {
                    const uint32_t place = hitEnd + 1 - length;
                    const std::vector<uint8_t> saved(buffer.Data() + place,
                                                     buffer.Data() + place + length);
                    for (uint32_t i = 0; i < length; ++i)
                        buffer.WriteByte(place + i, pattern[i]);
                    for (const uint32_t end : {Size - 1, place}) {
                        uint32_t position = 0;
                        EXPECT_TRUE(
                            TBufferEditForm::FindPattern(position, end, length, pattern.data()));
                        EXPECT_EQ(position, place)
                            << (c.noisy ? "noisy" : "zeros") << ", length " << length
                            << ", other byte at " << other << ", end " << end;
                    }
                    for (uint32_t i = 0; i < length; ++i)
                        buffer.WriteByte(place + i, saved[i]);
                }
            }
        }
        VirtBuffer = nullptr;
    }
}

// Buffers that repeat a few bytes, where a filter on a pair of the pattern's bytes at their
// distance and the search inside runs of the pattern's values have boundaries to get wrong.
// Each pattern is laid nowhere, at the buffer's start and end, across a step of 64 places, inside
// one, and twice overlapping, framed by a byte of the buffer so that the run of the pattern's
// values holding it ends where it does; each search is compared with one at every place, from
// the start and from just behind the laid pattern.
TEST(FindPattern, FindsWhatAComparisonFindsInRepeatingBuffers) {
    constexpr uint32_t Size = 0x40000;
    const auto zeros = [](std::size_t count) { return std::vector<uint8_t>(count, 0); };
    const auto with = [](std::vector<uint8_t> pattern, std::size_t at, uint8_t value) {
        pattern.at(at) = value;
        return pattern;
    };
    const auto bytesOf = [](auto byteAt) {
        std::vector<uint8_t> bytes(Size);
        for (uint32_t a = 0; a < Size; ++a)
            bytes[a] = byteAt(a);
        return bytes;
    };
    const auto onePer = [&](uint32_t period) {
        return bytesOf([period](uint32_t a) { return static_cast<uint8_t>(a % period == 0); });
    };
    std::mt19937 random(3);
    const auto randomOf = [&random](uint32_t values, uint32_t count) {
        std::vector<uint8_t> bytes(count);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random() % values);
        return bytes;
    };
    constexpr uint8_t DeadBeef[] = {0xDE, 0xAD, 0xBE, 0xEF};
    const std::vector<uint8_t> slip = {0xDE, 0xAD, 0xBE, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF,
                                       0xAD, 0xBE, 0xEF, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint8_t frame;
        std::vector<std::vector<uint8_t>> patterns;
    };
    const Case cases[] = {
        {"01h every 16",
         onePer(16),
         1,
         {with(with(with(zeros(64), 0, 1), 16, 1), 32, 1),
          zeros(16),
          zeros(15),
          {1},
          {0, 1},
          with(zeros(17), 0, 1),
          with(zeros(100), 99, 1),
          zeros(100),
          zeros(300)}},
        {"01h every 17",
         onePer(17),
         1,
         {zeros(17), with(zeros(18), 17, 1), with(zeros(34), 0, 1), zeros(62), zeros(63)}},
        {"01h every 64",
         onePer(64),
         1,
         {zeros(100), zeros(64), zeros(63), with(zeros(65), 64, 1), {1, 1}}},
        {"DEADBEEF",
         bytesOf([&](uint32_t a) { return DeadBeef[a % 4]; }),
         0xDE,
         {slip, {0xDE, 0xDE}, {0xEF, 0xDE}, {0xEF}, {0xAD, 0xDE, 0xAD, 0xDE, 0xAD, 0xDE}}},
        {"01h and 02h strewn among zeros",
         bytesOf([&](uint32_t) {
             return random() % 40 == 0 ? static_cast<uint8_t>(1 + random() % 2) : uint8_t{0};
         }),
         2,
         {zeros(20),
          with(zeros(30), 15, 2),
          with(with(zeros(40), 0, 1), 39, 2),
          {2, 0, 1},
          with(zeros(90), 45, 3)}},
        // Long runs of the pattern's values: the search inside runs gives way to one over all.
        {"zeros and ones with a 02h every 1000",
         bytesOf(
             [&](uint32_t a) { return static_cast<uint8_t>(a % 1000 == 0 ? 2 : random() % 2); }),
         2,
         {randomOf(2, 40), randomOf(2, 24)}},
    };
    for (const Case& c : cases) {
        TVirtBuffer buffer(Size);
        VirtBuffer = &buffer;
        for (const std::vector<uint8_t>& pattern : c.patterns) {
            const auto length = static_cast<uint32_t>(pattern.size());
            const std::vector<std::vector<uint32_t>> placings = {{},
                                                                 {0},
                                                                 {Size - length},
                                                                 {0x8000 - length / 2},
                                                                 {0x10000 + 20},
                                                                 {0x20100 - 1},
                                                                 {0x30000, 0x30000 + length / 2}};
            for (const std::vector<uint32_t>& places : placings) {
                for (uint32_t a = 0; a < Size; ++a)
                    buffer.WriteByte(a, c.bytes[a]);
                for (const uint32_t place : places) {
                    if (place > 0)
                        buffer.WriteByte(place - 1, c.frame);
                    if (place + length < Size)
                        buffer.WriteByte(place + length, c.frame);
                }
                for (const uint32_t place : places) {
                    for (uint32_t i = 0; i < length; ++i)
                        buffer.WriteByte(place + i, pattern[i]);
                }
                for (const uint32_t start : {0u, places.empty() ? 1u : places[0] + 1}) {
                    if (start > Size - length)
                        continue;
                    uint32_t position = start;
                    const std::optional<uint32_t> expected =
                        PlainFind(buffer, start, Size - length, pattern);
                    EXPECT_EQ(TBufferEditForm::FindPattern(position, Size - length, length,
                                                           pattern.data()),
                              expected.has_value())
                        << c.name << ", length " << length << ", from " << start;
                    EXPECT_EQ(position, expected.value_or(start))
                        << c.name << ", length " << length << ", from " << start;
                }
            }
        }
        VirtBuffer = nullptr;
    }
}

TEST_F(EditorTest, PageKeysOnAButtonMoveTheGridsAndWrapToTheLastAddress) {
    form->show();
    Button("CopyButton")->setFocus();
    form->HexGrid1()->SetAddress(0x80);
    QTest::keyClick(Button("CopyButton"), Qt::Key_PageDown);
    EXPECT_EQ(Address(), 0x180u);
    QTest::keyClick(Button("CopyButton"), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Address(), 0x1180u);
    form->HexGrid1()->SetAddress(0x80);
    QTest::keyClick(Button("CopyButton"), Qt::Key_PageUp);
    EXPECT_EQ(Address(), 0xFFFFu);
}

TEST_F(EditorTest, ScrollBarsKeepTheCursorsPlaceInThePage) {
    form->show();
    form->HexGrid1()->SetAddress(0x1234);
    auto* bar = form->findChild<QScrollBar*>("ScrollBar1");
    auto* other = form->findChild<QScrollBar*>("ScrollBar2");
    EXPECT_EQ(bar->maximum(), 0xFFFF);
    bar->setValue(0x3F57);
    EXPECT_EQ(Address(), 0x3F34u);
    EXPECT_EQ(form->AsciiGrid1()->Address(), 0x3F34u);
    EXPECT_EQ(other->value(), 0x3F34);
}

// A turn of the wheel where the person points, in eighths of a degree (a notch is 120), delivered
// to the window as the window system delivers it; negative turns go toward the person.
void TurnWheelBy(QWidget& window, QWidget& over, int eighths) {
    const QPoint at = over.mapTo(&window, over.rect().center());
    QWheelEvent wheel(at, window.mapToGlobal(at), {}, QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.windowHandle(), &wheel);
}

void TurnWheel(QWidget& window, QWidget& over, int notches) {
    TurnWheelBy(window, over, notches * QWheelEvent::DefaultDeltasPerStep);
}

// Over either grid or either bar, a notch moves both grids and both bars by the platform's wheel
// setting in rows of 16 bytes, and never past the first or last address.
TEST_F(EditorTest, TheWheelScrollsBothGridsByTheWheelSettingInRows) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* bar1 = form->findChild<QScrollBar*>("ScrollBar1");
    auto* bar2 = form->findChild<QScrollBar*>("ScrollBar2");
    const uint32_t step = 16u * static_cast<uint32_t>(QApplication::wheelScrollLines());
    ASSERT_GT(step, 0u);
    QWidget* const places[] = {form->HexGrid1(), form->AsciiGrid1(), bar1, bar2};
    for (QWidget* over : places) {
        SCOPED_TRACE(over->objectName().toStdString());
        form->HexGrid1()->SetAddress(0x1234);
        TurnWheel(*form, *over, -1);
        EXPECT_EQ(Address(), 0x1234u + step);
        EXPECT_EQ(form->AsciiGrid1()->Address(), 0x1234u + step);
        EXPECT_EQ(bar1->value(), static_cast<int>(0x1234u + step));
        EXPECT_EQ(bar2->value(), static_cast<int>(0x1234u + step));
        TurnWheel(*form, *over, 2);
        EXPECT_EQ(Address(), 0x1234u - step);
        EXPECT_EQ(form->AsciiGrid1()->Address(), 0x1234u - step);
    }
    form->HexGrid1()->SetAddress(0x10);
    TurnWheel(*form, *form->HexGrid1(), 1);
    EXPECT_EQ(Address(), 0u);
    form->HexGrid1()->SetAddress(0xFFF0);
    TurnWheel(*form, *form->HexGrid1(), -1);
    EXPECT_EQ(Address(), 0xFFFFu);
}

// A fine-grained wheel or a touchpad sends parts of a notch: they add up, and every whole notch
// they make scrolls as a notch of a plain wheel does.
TEST_F(EditorTest, PartsOfANotchAddUpToWholeNotches) {
    const uint32_t step = 16u * static_cast<uint32_t>(QApplication::wheelScrollLines());
    const struct {
        const char* name;
        std::vector<int> turns;
        int notchesTowardThePerson;
    } cases[] = {
        {"four quarters toward the person", {-30, -30, -30, -30}, 1},
        {"eight eighths away from the person", std::vector<int>(8, 15), -1},
        {"three quarters: not yet a notch", {-30, -30, -30}, 0},
        {"a notch and a half, then the other half", {-180, -60}, 2},
        {"two thirds twice, then one third", {80, 80, 80}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<TBufferEditForm>(peers);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->HexGrid1()->SetAddress(0x1234);
        for (int turn : c.turns)
            TurnWheelBy(*form, *form->HexGrid1(), turn);
        EXPECT_EQ(Address(), 0x1234u + c.notchesTowardThePerson * step);
        EXPECT_EQ(form->AsciiGrid1()->Address(), Address());
    }
}

// The pixels of the image inside the area (in the image's own pixels) that are not the
// background.
int Ink(const QImage& image, const QRect& area, QRgb background) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != background;
    }
    return ink;
}

// The character as the grid's font draws it on a page of its own, from one cell's width and
// height into the page.
QImage DrawnAlone(const QWidget& grid, QChar character, QSize cell) {
    const qreal ratio = grid.devicePixelRatioF();
    QImage page(QSize(4 * cell.width(), 3 * cell.height()) * ratio, QImage::Format_ARGB32);
    page.setDevicePixelRatio(ratio);
    page.fill(grid.palette().color(QPalette::Base));
    QPainter painter(&page);
    painter.setFont(grid.font());
    painter.setPen(grid.palette().color(QPalette::Text));
    painter.drawText(cell.width(), cell.height(), QString(character));
    return page;
}

// Every character a byte shows as lies whole in its cell of the character grid, whatever the
// font and scale: the cell shows as much of it as the grid's font draws of it on a page of its
// own. The grid's cells lie within the grid, and the grid beside the scroll bar.
TEST_F(EditorTest, TheCharacterGridShowsEveryCharacterWhole) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ui::TAsciiGrid& grid = *form->AsciiGrid1();
    ASSERT_TRUE(grid.rect().contains(grid.CellRect(15, 16)));
    EXPECT_LT(grid.geometry().right(), form->findChild<QScrollBar*>("ScrollBar1")->x());
    EXPECT_TRUE(form->rect().contains(form->findChild<QScrollBar*>("ScrollBar1")->geometry()));
    // The cursor's cell is highlighted: a plain cell next to it.
    grid.SetAddress(0);
    const QRect cell = grid.CellRect(1, 1);
    const qreal ratio = grid.devicePixelRatioF();
    const QRect cellPixels(cell.topLeft() * ratio, cell.size() * ratio);
    const QRgb base = grid.palette().color(QPalette::Base).rgb();
    QStringList cut;
    for (int code = 0x20; code <= 0xFF; ++code) {
        const QChar character(code);
        if (!character.isPrint())
            continue;
        Put(0, {static_cast<uint8_t>(code), static_cast<uint8_t>(code)});
        const int shown = Ink(grid.grab().toImage(), cellPixels, base);
        const QImage page = DrawnAlone(grid, character, cell.size());
        if (shown < Ink(page, page.rect(), base))
            cut << QString(character);
    }
    EXPECT_EQ(cut.join(' ').toStdString(), "") << "cut in cells " << cell.width() << " wide";
}

// The columns of the image inside the area that hold ink, as the first and the last; none for a
// blank area.
std::optional<std::pair<int, int>> InkColumns(const QImage& image, const QRect& area,
                                              QRgb background) {
    std::optional<std::pair<int, int>> columns;
    for (int x = area.left(); x <= area.right(); ++x) {
        if (Ink(image, QRect(x, area.top(), 1, area.height()), background) > 0)
            columns = {columns ? columns->first : x, x};
    }
    return columns;
}

// Whether the font is an italic face of its own (not the upright one slanted when it is drawn)
// whose ink reaches past the widest advance of its letters.
bool ItalicInkSetsTheWidth(const QFont& font) {
    const QString style = QFontInfo(font).styleName();
    if (!style.contains("Italic") && !style.contains("Oblique"))
        return false;
    const QFontMetrics metrics(font);
    int ink = 0;
    int advance = 0;
    for (char16_t code = 0x21; code <= 0xFF; ++code) {
        ink = std::max(ink, metrics.boundingRect(QChar(code)).right() + 1);
        advance = std::max(advance, metrics.horizontalAdvance(QChar(code)));
    }
    return ink > advance;
}

// The application's font while the object lives.
class AppFont {
public:
    explicit AppFont(const QFont& font) { QApplication::setFont(font); }
    ~AppFont() { QApplication::setFont(saved_); }
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    const QFont saved_ = QApplication::font();
};

// Right of every character a byte shows as, its cell of the character grid leaves at least the
// room it leaves left of where the character starts, the ink's last column counted: at the
// desktop's font, and at its italic face, whose ink runs past the letters' advance.
TEST_F(EditorTest, TheCharacterGridLeavesEqualRoomOnBothSidesOfEveryCharacter) {
    QFont italic = QApplication::font();
    italic.setItalic(true);
    const struct {
        const char* name;
        QFont font;
    } fonts[] = {{"the desktop's font", QApplication::font()}, {"its italic face", italic}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        const AppFont font(f.font);
        form = std::make_unique<TBufferEditForm>(peers);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ui::TAsciiGrid& grid = *form->AsciiGrid1();
        if (f.font.italic() && !ItalicInkSetsTheWidth(grid.font()))
            GTEST_SKIP() << "no italic face of " << f.font.family().toStdString()
                         << " whose ink runs past its letters (fonts-dejavu-extra)";
        grid.SetAddress(0);
        const QRect cell = grid.CellRect(1, 1);
        const qreal ratio = grid.devicePixelRatioF();
        const QRect cellPixels(cell.topLeft() * ratio, cell.size() * ratio);
        const QRgb base = grid.palette().color(QPalette::Base).rgb();
        QStringList crowded;
        for (int code = 0x21; code <= 0xFF; ++code) {
            const QChar character(code);
            Put(1, {static_cast<uint8_t>(code)});
            const auto shown = InkColumns(grid.grab().toImage(), cellPixels, base);
            const QImage page = DrawnAlone(grid, character, cell.size());
            const auto drawn = InkColumns(page, page.rect(), base);
            if (!shown || !drawn)
                continue;
            // Where the grid starts the character: its ink less the ink's own offset.
            const int start = shown->first - (drawn->first - qRound(cell.width() * ratio));
            if (cellPixels.right() - shown->second < start - cellPixels.left())
                crowded << QString(character);
        }
        EXPECT_EQ(crowded.join(' ').toStdString(), "") << "in cells " << cell.width() << " wide";
    }
}

TEST_F(EditorTest, CopyDialogIsPresetFromTheCursorOnce) {
    Put(0x100, {1, 2, 3});
    std::vector<std::optional<TAddressRange>> presets;
    peers.RunCopyDialog = [&](std::optional<TAddressRange> preset) {
        presets.push_back(preset);
        return std::optional<TBufferEditForm::TCopy>({{0x100, 0x102}, 0x200});
    };
    form = std::make_unique<TBufferEditForm>(peers);
    form->HexGrid1()->SetAddress(0x40);
    form->CopyButtonClick();
    form->CopyButtonClick();
    ASSERT_EQ(presets.size(), 2u);
    ASSERT_TRUE(presets[0]);
    EXPECT_EQ(presets[0]->Start, 0x40u);
    EXPECT_EQ(presets[0]->End, 0x140u);
    EXPECT_FALSE(presets[1]);
    EXPECT_EQ(Bytes(0x200, 3), (std::vector<uint8_t>{1, 2, 3}));
}

// A command that fails shows why in the application's box, whatever it threw, and the window
// goes on taking commands.
TEST_F(EditorTest, ACommandThatThrowsShowsWhyAndTheWindowStaysUsable) {
    const struct {
        const char* name;
        std::function<void()> fail;
        const char* text;
    } cases[] = {
        {"standard", [] { throw std::runtime_error("no copy today"); }, "no copy today"},
        {"other", [] { throw 42; }, "an exception that carries no message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        bool failing = true;
        int copies = 0;
        peers.RunCopyDialog = [&](std::optional<TAddressRange>) {
            ++copies;
            if (failing)
                c.fail();
            return std::optional<TBufferEditForm::TCopy>();
        };
        form = std::make_unique<TBufferEditForm>(peers);
        Button("CopyButton")->click();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(boxes.Boxes()[0].caption, QCoreApplication::applicationName().toStdString());
        EXPECT_EQ(boxes.Boxes()[0].icon, platform::MsgIcon::Error);
        EXPECT_TRUE(form->isEnabled());
        failing = false;
        Button("CopyButton")->click();
        EXPECT_EQ(copies, 2);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
}

TEST_F(EditorTest, TwoDroppedFilesAreRefusedAndAMissingOneIsNotNamed) {
    form->WMDropFiles({"/tmp/a.hex", "/tmp/b.hex"});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "You may only drop one file at a time into the buffer");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(form->windowTitle(), "Buffer Editor");

    // A file that does not exist loads nothing, asks nothing and is not named.
    form->WMDropFiles({"/nonexistent/a.hex"});
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(form->windowTitle(), "Buffer Editor");
}

TEST_F(EditorTest, ShowingAcceptsDropsAndShowsTheRandomFillInDebugModeOnly) {
    EXPECT_FALSE(form->acceptDrops());
    form->show();
    EXPECT_TRUE(form->acceptDrops());
    EXPECT_FALSE(Button("RandBtn")->isVisible());
    form->hide();
    EXPECT_FALSE(form->acceptDrops());
    DebugMode = true;
    form->show();
    EXPECT_TRUE(Button("RandBtn")->isVisible());
    DebugMode = false;
}

} // namespace
} // namespace zuv

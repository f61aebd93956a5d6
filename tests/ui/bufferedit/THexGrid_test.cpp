/*
 * Tests the buffer editor's hex and character grids, which read and write bytes through static
 * hooks and keep grids of the same group at one cursor address. Memory provides the hooks over a
 * 64 KiB array with an adjustable last address and a read counter, and the tests use that counter
 * to count the data cells drawn. The GridPair fixture puts a hex grid and a character grid of
 * group 1 in one window. Tests drive them with key and mouse events, then check addresses, the
 * active nibble, written bytes, repaint counts, paging signals and whether each grid is showing
 * its own current page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>

#include "support/ShownAsDrawn.h"
#include "ui/bufferedit/TAsciiGrid.h"
#include "ui/bufferedit/THexGrid.h"

using zuv::ui::TAsciiGrid;
using zuv::ui::THexGrid;
using zuv::ui::TSyncGrid;

namespace {

// The bytes behind the grids' hooks, with a count of the reads.
struct Memory {
    static inline std::array<uint8_t, 0x10000> bytes{};
    static inline uint32_t last = 0xFFFF;
    // Each Read counts as one data cell drawn, so the tests reset this counter before the step
    // they measure.
    static inline int reads = 0;

    static int Read(uint32_t address) {
        ++reads;
        // Masking with 0xFFFF keeps any 32-bit address inside the 0x10000-byte array.
        return bytes[address & 0xFFFF];
    }
    static void Write(uint32_t address, uint8_t value) { bytes[address & 0xFFFF] = value; }
    // The highest address the grids may move to or draw data for.
    static uint32_t Last() { return last; }
};

// Wires all three hooks; a grid left without them keeps its address at 0, as a later test shows.
template <class Grid> void Hook(Grid& grid) {
    grid.SetReadHook(&Memory::Read);
    grid.SetWriteHook(&Memory::Write);
    grid.SetLastAddressHook(&Memory::Last);
}

// A window with a hex grid and a character grid of one group, as the buffer editor has them.
class GridPair : public ::testing::Test {
protected:
    void SetUp() override {
        Memory::bytes.fill(0);
        Memory::last = 0xFFFF;
        Memory::reads = 0;
        hex = new THexGrid(&window);
        ascii = new TAsciiGrid(&window);
        // Placed to the right of the hex grid; clicks in it use its own cell coordinates.
        ascii->move(432, 8);
        // Both grids share group 1, so moving either one moves the other.
        hex->SetGroup(1);
        ascii->SetGroup(1);
        Hook(*hex);
        Hook(*ascii);
    }

    void ShowWindow() {
        // As wide as the character grid's cells need in the font.
        window.resize(std::max(640, ascii->geometry().right() + 8), 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Drawing for the first exposure also reads bytes, so the count is cleared to measure only
        // what the test itself does.
        Memory::reads = 0;
    }

    static void Press(QWidget* target, Qt::Key key, bool autoRepeat = false) {
        // The autoRepeat flag marks the events a held key sends after the first one, which the
        // grids treat as paging.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(target, &press);
    }
    static void Release(QWidget* target, Qt::Key key) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // Whether the window shows the grid as the grid draws itself now: not so while the rows on
    // the screen are those of another page.
    static bool ShowsItsPage(QWidget* grid) { return zuv::test::ShownAsDrawnNow(*grid); }
    // Each page full of one letter, so that two pages never look alike.
    static void LetterPages() {
        for (uint32_t address = 0; address < Memory::bytes.size(); ++address)
            Memory::bytes[address] = static_cast<uint8_t>('A' + (address >> 8) % 26);
    }

    QWidget window;
    THexGrid* hex = nullptr;
    TAsciiGrid* ascii = nullptr;
};

TEST_F(GridPair, KeysMoveTheCursorAndItsDigit) {
    struct Case {
        const char* name;
        uint32_t last;
        uint32_t start;
        bool high;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        uint32_t address;
        bool highAfter;
    };
    const auto none = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier;
    // From these cases: a row is 16 bytes, a page 0x100 and Ctrl+PageUp/Down steps 0x1000. Left on
    // the high digit goes to the previous byte's low digit, and Left on the low digit only
    // switches to the high one; Right mirrors this. Up and Down stay put when the target lies
    // outside 0..last, so 0xFFF5 + 0x10 stays, while 0xFFEF + 0x10 = 0xFFFF moves. Page keys clamp
    // instead, so 0xFF00 + 0x100 becomes 0xFFFF. Ctrl+PageUp from 0x0800 goes below zero and wraps
    // to the last address.
    const Case cases[] = {
        {"Left high at 0", 0xFFFF, 0, true, Qt::Key_Left, none, 0, false},
        {"Left low at 0", 0xFFFF, 0, false, Qt::Key_Left, none, 0, true},
        {"Left high mid", 0xFFFF, 0x1234, true, Qt::Key_Left, none, 0x1233, false},
        {"Left low mid", 0xFFFF, 0x1234, false, Qt::Key_Left, none, 0x1234, true},
        {"Right high at last", 0xFFFF, 0xFFFF, true, Qt::Key_Right, none, 0xFFFF, false},
        {"Right low at last", 0xFFFF, 0xFFFF, false, Qt::Key_Right, none, 0xFFFF, true},
        {"Right low mid", 0xFFFF, 0x1234, false, Qt::Key_Right, none, 0x1235, true},
        {"Up at 0", 0xFFFF, 0x0F, true, Qt::Key_Up, none, 0x0F, true},
        {"Up mid", 0xFFFF, 0x1234, false, Qt::Key_Up, none, 0x1224, false},
        {"Down at last", 0xFFFF, 0xFFF5, true, Qt::Key_Down, none, 0xFFF5, true},
        {"Down to last", 0xFFFF, 0xFFEF, true, Qt::Key_Down, none, 0xFFFF, true},
        {"PageUp at 0x180", 0xFFFF, 0x180, true, Qt::Key_PageUp, none, 0x80, true},
        {"PageUp at 0x100", 0xFFFF, 0x100, false, Qt::Key_PageUp, none, 0, false},
        {"PageUp mid", 0xFFFF, 0x1234, true, Qt::Key_PageUp, none, 0x1134, true},
        {"PageDown at last", 0xFFFF, 0xFFFF, true, Qt::Key_PageDown, none, 0xFFFF, true},
        {"PageDown near last", 0xFFFF, 0xFF00, true, Qt::Key_PageDown, none, 0xFFFF, true},
        {"PageDown mid", 0xFFFF, 0x1234, true, Qt::Key_PageDown, none, 0x1334, true},
        {"PageDown small last", 0x80, 0x10, true, Qt::Key_PageDown, none, 0x80, true},
        {"Ctrl+PageUp wraps to last", 0xFFFF, 0x0800, true, Qt::Key_PageUp, ctrl, 0xFFFF, true},
        {"Ctrl+PageUp mid", 0xFFFF, 0x1234, true, Qt::Key_PageUp, ctrl, 0x0234, true},
        {"Ctrl+PageDown mid", 0xFFFF, 0x1234, true, Qt::Key_PageDown, ctrl, 0x2234, true},
        {"Ctrl+PageDown past last", 0xFFFF, 0xF800, true, Qt::Key_PageDown, ctrl, 0xFFFF, true},
        {"Ctrl+Home", 0xFFFF, 0x1234, false, Qt::Key_Home, ctrl, 0, false},
        {"Ctrl+End", 0xFFFF, 0x1234, true, Qt::Key_End, ctrl, 0xFFFF, true},
        {"Ctrl+Left does nothing", 0xFFFF, 0x1234, true, Qt::Key_Left, ctrl, 0x1234, true},
        {"Shift+Down does nothing", 0xFFFF, 0x1234, true, Qt::Key_Down, Qt::ShiftModifier, 0x1234,
         true},
        {"Shift+Ctrl+Home", 0xFFFF, 0x1234, true, Qt::Key_Home, ctrl | Qt::ShiftModifier, 0, true},
    };
    // The cases share one grid pair, so each sets the last address and start again.
    for (const Case& c : cases) {
        Memory::last = c.last;
        hex->SetAddress(c.start);
        // Right makes the low digit active in place, Left the high one.
        if (hex->HighNibble() != c.high)
            QTest::keyClick(hex, c.high ? Qt::Key_Left : Qt::Key_Right);
        // Checks that switching the active digit left the byte address unchanged.
        ASSERT_EQ(hex->Address(), c.start) << c.name;
        QTest::keyClick(hex, c.key, c.modifiers);
        EXPECT_EQ(hex->Address(), c.address) << c.name;
        EXPECT_EQ(ascii->Address(), c.address) << c.name;
        EXPECT_EQ(hex->HighNibble(), c.highAfter) << c.name;
    }
}

TEST_F(GridPair, CharacterGridStepsByteByByte) {
    struct Case {
        uint32_t start;
        Qt::Key key;
        uint32_t address;
    };
    // The character grid has no digits: Left and Right step one byte and stop at 0 and 0xFFFF,
    // Down adds 16, and PageUp from 0x80 stops at 0.
    const Case cases[] = {{0, Qt::Key_Left, 0},
                          {0x1234, Qt::Key_Left, 0x1233},
                          {0x1234, Qt::Key_Right, 0x1235},
                          {0xFFFF, Qt::Key_Right, 0xFFFF},
                          {0x1234, Qt::Key_Down, 0x1244},
                          {0x0080, Qt::Key_PageUp, 0}};
    for (const Case& c : cases) {
        ascii->SetAddress(c.start);
        QTest::keyClick(ascii, c.key);
        EXPECT_EQ(ascii->Address(), c.address) << std::hex << c.start << " " << c.key;
        EXPECT_EQ(hex->Address(), c.address);
    }
    ascii->SetAddress(0x0800);
    QTest::keyClick(ascii, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(ascii->Address(), 0xFFFFu);
}

TEST_F(GridPair, SetAddressMovesTheGroupAndOnlyTheCalledGridReports) {
    // Addresses past 0x1FFF are out of reach for the rest of this test.
    Memory::last = 0x1FFF;
    QSignalSpy hexReports(hex, &TSyncGrid::OnAddrChange);
    QSignalSpy asciiReports(ascii, &TSyncGrid::OnAddrChange);
    hex->SetAddress(0x1234);
    EXPECT_EQ(ascii->Address(), 0x1234u);
    // For the same byte the hex grid's column is one more than the character grid's, because the
    // hex grid starts with an address column.
    EXPECT_EQ(hex->Col(), 4);
    EXPECT_EQ(hex->Row(), 3);
    EXPECT_EQ(ascii->Col(), 3);
    EXPECT_EQ(ascii->Row(), 3);
    // Only the grid whose SetAddress was called emits OnAddrChange, and its second argument
    // carries the new address.
    ASSERT_EQ(hexReports.count(), 1);
    EXPECT_EQ(hexReports[0][1].toInt(), 0x1234);
    EXPECT_EQ(asciiReports.count(), 0);

    ascii->SetAddress(0x5000);
    // 0x5000 is past the last address 0x1FFF, so both grids stop at 0x1FFF.
    EXPECT_EQ(ascii->Address(), 0x1FFFu);
    EXPECT_EQ(hex->Address(), 0x1FFFu);
}

TEST_F(GridPair, ColAndRowStoreTheCursorCellWithinTheGrid) {
    // The character grid keeps -1 as given, while the hex grid limits 40 to its last column 15 and
    // its last row 16.
    ascii->SetCol(-1);
    EXPECT_EQ(ascii->Col(), -1);
    hex->SetCol(40);
    EXPECT_EQ(hex->Col(), 15);
    hex->SetRow(40);
    EXPECT_EQ(hex->Row(), 16);
}

TEST(THexGrid, WithoutHooksEveryAddressIsZero) {
    THexGrid grid;
    // With no read or last-address hook, the address stays 0.
    grid.SetAddress(0x1234);
    EXPECT_EQ(grid.Address(), 0u);
}

TEST_F(GridPair, TypingDigitsWritesNibblesAndTheOtherGridFollows) {
    hex->SetAddress(0x10);
    // The byte starts at 0, so 'a' sets the high digit to give 0xA0 and makes the low digit
    // active. '5' then completes 0xA5 and moves both grids to 0x11 on the high digit.
    QTest::keyClicks(hex, "a");
    EXPECT_EQ(Memory::bytes[0x10], 0xA0);
    EXPECT_FALSE(hex->HighNibble());
    QTest::keyClicks(hex, "5");
    EXPECT_EQ(Memory::bytes[0x10], 0xA5);
    EXPECT_TRUE(hex->HighNibble());
    EXPECT_EQ(hex->Address(), 0x11u);
    EXPECT_EQ(ascii->Address(), 0x11u);

    // Characters that are not hex digits are ignored: nothing is written and the cursor stays.
    QTest::keyClicks(hex, "xG");
    EXPECT_EQ(Memory::bytes[0x11], 0);
    EXPECT_EQ(hex->Address(), 0x11u);

    Memory::bytes[0x11] = 0xAB;
    QTest::keyClick(hex, Qt::Key_Backspace);
    // Backspace on the high digit turns 0xAB into 0x0A and leaves the cursor in place.
    EXPECT_EQ(Memory::bytes[0x11], 0x0A);
    EXPECT_EQ(hex->Address(), 0x11u);
}

TEST_F(GridPair, ATypedDigitReplacesOnlyItsHalfOfTheByte) {
    const struct {
        bool high;
        const char* digit;
        uint8_t after;
    } cases[] = {{true, "3", 0x3A}, {false, "3", 0x53}, {true, "f", 0xFA}, {false, "0", 0x50}};
    for (const auto& c : cases) {
        Memory::bytes[0x40] = 0x5A;
        hex->SetAddress(0x40);
        if (hex->HighNibble() != c.high)
            QTest::keyClick(hex, c.high ? Qt::Key_Left : Qt::Key_Right);
        ASSERT_EQ(hex->Address(), 0x40u);
        QTest::keyClicks(hex, c.digit);
        EXPECT_EQ(Memory::bytes[0x40], c.after) << c.high << " " << c.digit;
    }
}

TEST_F(GridPair, GridsOfOtherGroupsUnderTheSameWindowMoveOnTheirOwn) {
    // Group 2 and a grid with no group set follow neither the group-1 pair nor each other.
    auto* other = new THexGrid(&window);
    other->SetGroup(2);
    auto* alone = new THexGrid(&window);
    Hook(*other);
    Hook(*alone);
    hex->SetAddress(0x1234);
    other->SetAddress(0x0567);
    alone->SetAddress(0x0890);
    EXPECT_EQ(hex->Address(), 0x1234u);
    EXPECT_EQ(ascii->Address(), 0x1234u);
    EXPECT_EQ(other->Address(), 0x0567u);
    EXPECT_EQ(alone->Address(), 0x0890u);

    // PageDown in the character grid moves its hex partner from 0x1234 to 0x1334, and Down in the
    // group-2 grid moves only that grid.
    QTest::keyClick(ascii, Qt::Key_PageDown);
    QTest::keyClick(other, Qt::Key_Down);
    EXPECT_EQ(hex->Address(), 0x1334u);
    EXPECT_EQ(other->Address(), 0x0577u);
    EXPECT_EQ(alone->Address(), 0x0890u);
}

TEST_F(GridPair, TypingCharactersWritesCodesAndTheOtherGridFollows) {
    // With the last address at 0x21, 'Z' at 0x20 is written and advances to 0x21. 'q' is then
    // written at 0x21, which cannot advance further, and '!' overwrites it in place.
    Memory::last = 0x21;
    ascii->SetAddress(0x20);
    QTest::keyClicks(ascii, "Z");
    EXPECT_EQ(Memory::bytes[0x20], 'Z');
    EXPECT_EQ(hex->Address(), 0x21u);
    QTest::keyClicks(ascii, "q!");
    EXPECT_EQ(Memory::bytes[0x21], '!');
    EXPECT_EQ(ascii->Address(), 0x21u);

    // In the character grid, Backspace, Escape and Delete leave the byte unchanged.
    QTest::keyClick(ascii, Qt::Key_Backspace);
    QTest::keyClick(ascii, Qt::Key_Escape);
    QTest::keyClick(ascii, Qt::Key_Delete);
    EXPECT_EQ(Memory::bytes[0x21], '!');
}

TEST_F(GridPair, ClicksPastTheLastAddressAreRefused) {
    ShowWindow();
    // Set after the window is shown, so the cases below are checked against 0x25.
    Memory::last = 0x25;
    const struct {
        QWidget* grid;
        QPoint cell;
        uint32_t address;
    } cases[] = {
        {hex, {6, 3}, 0x25},   // row 3 = 0x20, column 6 = +5
        {hex, {7, 3}, 0x25},   // 0x26 is refused
        {hex, {1, 1}, 0x00},   //
        {ascii, {3, 2}, 0x13}, // no address column: column 3 = +3
        {ascii, {0, 4}, 0x13}, // 0x30 is refused
    };
    // A refused click leaves the cursor where the previous case put it, which is why 0x25 and 0x13
    // each appear twice.
    for (const auto& c : cases) {
        auto* grid = static_cast<THexGrid*>(c.grid);
        QTest::mouseClick(grid, Qt::LeftButton, {},
                          grid->CellRect(c.cell.x(), c.cell.y()).center());
        EXPECT_EQ(hex->Address(), c.address) << c.cell.x() << "," << c.cell.y();
    }
}

TEST_F(GridPair, DrawingAPageReadsEachByteOnceAndADisabledGridNone) {
    ShowWindow();
    // A full page is 256 cells, each read once. With the last address at 0x7F only the 0x80 cells
    // up to it are read, and disabled grids read nothing.
    hex->ForceRepaint();
    EXPECT_EQ(Memory::reads, 256);
    Memory::reads = 0;
    Memory::last = 0x7F;
    hex->ForceRepaint();
    EXPECT_EQ(Memory::reads, 0x80) << "cells above the last address read nothing";
    hex->setEnabled(false);
    ascii->setEnabled(false);
    Memory::reads = 0;
    hex->ForceRepaint();
    ascii->ForceRepaint();
    EXPECT_EQ(Memory::reads, 0);
}

TEST_F(GridPair, MovingInsideThePageRedrawsOnlyTheTwoCursorCells) {
    ShowWindow();
    // A move within the page redraws the old and the new cursor cell in both grids: 2 cells times
    // 2 grids gives 4 reads.
    hex->SetAddress(0x15);
    EXPECT_EQ(Memory::reads, 2 * 2);
}

TEST_F(GridPair, HeldPageKeyRepaintsOnlyOnRelease) {
    ShowWindow();
    QSignalSpy paging(hex, &TSyncGrid::OnPagingChange);
    // The first press and two repeats move from 0 to 0x300 without drawing a data cell. The
    // release then draws both grids once, with one forced repaint, and OnPagingChange reports true
    // first and false last.
    Press(hex, Qt::Key_PageDown);
    Press(hex, Qt::Key_PageDown, true);
    Press(hex, Qt::Key_PageDown, true);
    EXPECT_EQ(hex->Address(), 0x300u);
    EXPECT_EQ(ascii->Address(), 0x300u);
    EXPECT_TRUE(hex->Paging());
    EXPECT_EQ(Memory::reads, 0) << "no data cell was drawn while the key was held";

    Release(hex, Qt::Key_PageDown);
    EXPECT_FALSE(hex->Paging());
    EXPECT_EQ(Memory::reads, 2 * 256) << "both grids are drawn once";
    EXPECT_EQ(hex->ForceRepaintCount(), 1);
    ASSERT_GE(paging.count(), 2);
    EXPECT_TRUE(paging.first()[1].toBool());
    EXPECT_FALSE(paging.last()[1].toBool());

    // The first page step after a release is drawn in both grids, the repeats after it are not.
    Memory::reads = 0;
    Press(hex, Qt::Key_PageDown);
    // After a release the next first press draws both grids, 512 reads, a repeat adds none, and
    // its release adds another 512.
    EXPECT_EQ(Memory::reads, 2 * 256);
    Press(hex, Qt::Key_PageDown, true);
    EXPECT_EQ(Memory::reads, 2 * 256);
    Release(hex, Qt::Key_PageDown);
    EXPECT_EQ(Memory::reads, 4 * 256);
}

TEST_F(GridPair, AfterEveryKeyBothGridsShowTheRowsOfOnePage) {
    // Letter pages let ShowsItsPage tell one page from another on the screen.
    LetterPages();
    ShowWindow();
    const auto ctrl = Qt::ControlModifier;
    const struct {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {hex, Qt::Key_PageDown, {}},   {hex, Qt::Key_PageDown, {}},   {hex, Qt::Key_PageUp, {}},
        {hex, Qt::Key_PageDown, ctrl}, {ascii, Qt::Key_PageDown, {}}, {ascii, Qt::Key_PageDown, {}},
        {ascii, Qt::Key_PageUp, ctrl}, {hex, Qt::Key_Home, ctrl},     {hex, Qt::Key_PageDown, {}},
    };
    for (const auto& k : keys) {
        const uint32_t before = hex->Address();
        QTest::keyClick(k.focus, k.key, k.modifiers);
        SCOPED_TRACE(testing::Message() << std::hex << before << " -> " << hex->Address());
        // Each key in the list must change the page, or the page check below would prove nothing.
        ASSERT_NE(hex->Address() >> 8, before >> 8) << "each key changes the page";
        EXPECT_EQ(ascii->Address(), hex->Address());
        EXPECT_TRUE(ShowsItsPage(hex));
        EXPECT_TRUE(ShowsItsPage(ascii));
    }

    // Held down in the character grid: neither grid follows the repeats, both follow the release.
    Press(ascii, Qt::Key_PageDown);
    Press(ascii, Qt::Key_PageDown, true);
    Press(ascii, Qt::Key_PageDown, true);
    // While the repeats come in, the hex grid still shows an older page on the screen.
    EXPECT_FALSE(ShowsItsPage(hex));
    Release(ascii, Qt::Key_PageDown);
    EXPECT_TRUE(ShowsItsPage(hex));
    EXPECT_TRUE(ShowsItsPage(ascii));
}

TEST_F(GridPair, PageChangeWithoutPageKeysRepaintsAtOnce) {
    ShowWindow();
    // A page change made without page keys draws both grids at once, 512 reads, and never sets
    // Paging.
    hex->SetAddress(0x1234);
    EXPECT_FALSE(hex->Paging());
    EXPECT_EQ(Memory::reads, 2 * 256);
}

} // namespace

/*
 * Draws and edits the hex grid's page as characters. Each data cell shows one byte as the
 * character with that code, and the cursor cell is highlighted. Cells past the last address are
 * blank. A typed character is written into the byte under the cursor, and then the cursor steps
 * on. Bytes are read and written through the THexGrid calls it inherits, so both grids show and
 * change the same memory.
 */
#include "ui/bufferedit/TAsciiGrid.h"
#include "ui/widgets/DialogUnits.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace zuv::ui {

namespace {

// These keys also arrive as characters; they are dropped rather than written as bytes 8 and 27.
constexpr QChar Backspace(8);
constexpr QChar Escape(27);

// The widest any byte shows as in the font, its ink past its advance included.
int WidestCharacter(const QFontMetrics& metrics) {
    int widest = 0;
    // The counter is char16_t, so it can reach 0x100 and the loop ends after 0xFF.
    for (char16_t code = 0; code <= 0xFF; ++code) {
        const QChar character(code);
        // Codes that are not printable are left out of the width.
        if (character.isPrint())
            widest = std::max({widest, metrics.horizontalAdvance(character),
                               metrics.boundingRect(character).right() + 1});
    }
    return widest;
}

} // namespace

TAsciiGrid::TAsciiGrid(QWidget* owner) : THexGrid(owner) {
    const DialogUnits units(*this);
    offsets_ = {units.Point({1, 3}), QPoint(), units.Point({1, 1})};
    // Every character whole in its cell, with the same room on both sides, whatever the font.
    SetDefaultColWidth(
        std::max(units.X(10), WidestCharacter(fontMetrics()) + 2 * offsets_.Data.x()));
    SetDefaultRowHeight(units.Y(20));
    // 16 columns and 17 rows, with one header row on top and no fixed column, which gives 16 x 16
    // byte cells.
    SetShape(16, 17, 0, 1);
    // The widget is at least as large as all its cells, so a wide font grows it instead of
    // clipping it; the editor form reads this width to widen itself.
    resize(units.Size({179, 360}).expandedTo(CellsSize()));
    // The cursor starts on the first data cell, below the header row.
    cursorCol_ = 0;
    cursorRow_ = 1;
}

void TAsciiGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    // Saved here and restored at the end, so the colours and fonts set for one cell do not carry
    // over to the next.
    painter.save();
    if (row == 0) {
        // The header shows the column as one upper-case hex digit, 0 to F.
        DrawRaisedCell(painter, rect, offsets_.Header, QString::number(col, 16).toUpper());
    } else if (OwnEnabled()) {
        const uint64_t address = CellAddress(col, row);
        // The cursor cell reads the byte at Address() rather than at the cell's own computed
        // address.
        if (IsCursorCell(col, row))
            DrawPlainCell(painter, rect, palette().color(QPalette::Highlight), offsets_.Data,
                          QChar(ReadByte(Address())));
        else
            DrawPlainCell(painter, rect, palette().color(QPalette::Base), offsets_.Data,
                          address > LastAddress()
                              ? QStringLiteral("  ")
                              : QString(QChar(ReadByte(static_cast<uint32_t>(address)))));
    }
    painter.restore();
}

// At address 0 the cursor stays put instead of wrapping round.
void TAsciiGrid::StepLeft() {
    if (Address() != 0)
        SetAddress(Address() - 1);
}

// At the last address the cursor stays put.
void TAsciiGrid::StepRight() {
    if (Address() < LastAddress())
        SetAddress(Address() + 1);
}

void TAsciiGrid::TypeCharacter(QChar character) {
    // A byte holds only the first 256 character codes.
    if (character == Backspace || character == Escape || character.unicode() > 0xFF)
        return;
    WriteByte(Address(), static_cast<uint8_t>(character.unicode()));
    // At the last address StepRight does not move, so each further typed character overwrites the
    // same byte.
    StepRight();
    RepaintCursorCell();
}

} // namespace zuv::ui

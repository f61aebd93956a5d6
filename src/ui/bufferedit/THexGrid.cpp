/*
 * Draws and edits a hex page on top of TSyncGrid. DrawCell paints the address cell, the header
 * row, the address column and the byte cells, while keys and typed digits end in SetAddress or
 * WriteByte. SetAddress clamps to the last address and goes through TSyncGrid, which calls this
 * MoveTo to place the cursor and repaint only the cells that changed, unless the page changed.
 * highNibble_ picks which digit of the cursor byte the next hex digit replaces; StepLeft and
 * StepRight flip it and move one byte every second step.
 */
#include "ui/bufferedit/THexGrid.h"
#include "ui/widgets/DialogUnits.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace zuv::ui {

namespace {

constexpr int DataCells = 16;
constexpr uint32_t PageSize = 0x100;
constexpr uint32_t BigStep = 0x1000;

QString Hex(uint32_t value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// Only 0-9 and upper-case A-F count, so TypeCharacter upper-cases first; anything else gives -1.
int HexDigitValue(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

THexGrid::THexGrid(QWidget* owner) : TSyncGrid(owner) {
    const DialogUnits units(*this);
    SetDefaultColWidth(units.X(20));
    SetDefaultRowHeight(units.Y(20));
    // Sixteen data columns and rows plus one for the address column and header row; column 0 is
    // then widened for an eight-digit address.
    SetShape(DataCells + 1, DataCells + 1, 1, 1);
    SetColWidth(0, units.X(65));
    resize(units.Size({405, 360}));
    QFont small = font();
    small.setPixelSize(units.Y(11));
    setFont(small);
    offsets_ = {units.Point({6, 3}), units.Point({3, 3}), units.Point({3, 3})};
}

void THexGrid::WriteByte(uint32_t address, uint8_t value) const {
    if (writeHook_)
        writeHook_(address, value);
}

// Computed in 64 bits so a cell past the end of page 0xFFFFFF00 does not wrap to 0. With one fixed
// column, at page 0x1200, column 3 row 2 is 0x1200 + 16 + 2 = 0x1212.
uint64_t THexGrid::CellAddress(int col, int row) const {
    return uint64_t{PageStart()} + (row - 1) * DataCells + (col - FixedCols());
}

void THexGrid::SetAddress(uint32_t address) {
    TSyncGrid::SetAddress(std::min(address, LastAddress()));
}

void THexGrid::MoveTo(uint32_t address) {
    // Taken before TSyncGrid::MoveTo changes the address, since PageStart reads it; the old cursor
    // rectangle is likewise taken before the cursor fields change.
    const bool newPage = (address & ~0xFFu) != PageStart();
    const QRect oldCursor = CellRect(cursorCol_, cursorRow_);
    TSyncGrid::MoveTo(address);
    // The low nibble gives the column and the next nibble the row: 0x1234 puts the cursor in
    // column 4 plus the fixed columns, row 3 + 1 = 4.
    cursorCol_ = static_cast<int>(address & 0xF) + FixedCols();
    cursorRow_ = static_cast<int>((address & 0xF0) >> 4) + 1;
    const QRect topLeft = FixedCols() > 0 ? CellRect(0, 0) : QRect();
    // A new page goes through the throttled Repaint, which may hold back while a page key is down.
    // The top-left cell shows the current address, so it is repainted either way.
    if (newPage) {
        Repaint();
        repaint(topLeft);
        return;
    }
    QRegion changed(oldCursor);
    changed += topLeft;
    changed += CellRect(cursorCol_, cursorRow_);
    repaint(changed);
}

void THexGrid::SetCol(int col) {
    cursorCol_ = std::min(col + 1, ColCount() - 1);
}

void THexGrid::SetRow(int row) {
    cursorRow_ = std::min(row + 1, RowCount());
}

void THexGrid::TextOut(QPainter& painter, QPoint at, const QString& text) {
    // drawText places text on its baseline, so the ascent is added to put the top of the text at
    // the given point.
    painter.drawText(at.x(), at.y() + painter.fontMetrics().ascent(), text);
}

void THexGrid::DrawRaisedCell(QPainter& painter, const QRect& rect, QPoint offset,
                              const QString& text) const {
    painter.fillRect(rect, palette().color(QPalette::Button));
    const QPoint topRight(rect.right(), rect.top());
    const QPoint bottomLeft(rect.left(), rect.bottom());
    // Light top, dark right, shadow bottom and dark left edges give the cell its raised look.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(rect.topLeft(), topRight);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(topRight, rect.bottomRight());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(rect.bottomRight(), bottomLeft);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(bottomLeft, rect.topLeft());
    painter.setPen(palette().color(QPalette::ButtonText));
    TextOut(painter, rect.topLeft() + offset, text);
}

void THexGrid::DrawPlainCell(QPainter& painter, const QRect& rect, const QColor& fill,
                             QPoint offset, const QString& text) const {
    painter.fillRect(rect, fill);
    painter.setPen(palette().color(QPalette::Text));
    TextOut(painter, rect.topLeft() + offset, text);
}

void THexGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    painter.save();
    if (col == 0 && row == 0)
        DrawPlainCell(painter, rect, palette().color(QPalette::Base), offsets_.AddressColumn,
                      Hex(Address(), 8));
    else if (row == 0)
        DrawRaisedCell(painter, rect, offsets_.Header, Hex(col - 1, 1));
    else if (col == 0)
        DrawRaisedCell(painter, rect, offsets_.AddressColumn,
                       Hex(PageStart() + (row - 1) * DataCells, 8));
    else
        DrawDataCell(painter, col, row, rect);
    painter.restore();
}

void THexGrid::DrawDataCell(QPainter& painter, int col, int row, const QRect& rect) {
    // A grid disabled on its own leaves its byte cells unpainted; the address cell, column and
    // header still draw.
    if (!OwnEnabled())
        return;
    if (IsCursorCell(col, row)) {
        DrawCursorCell(painter, rect);
        return;
    }
    const uint64_t address = CellAddress(col, row);
    // Cells past the last address show two blanks instead of a byte.
    const QString text = address > LastAddress() ? QStringLiteral("  ")
                                                 : Hex(ReadByte(static_cast<uint32_t>(address)), 2);
    DrawPlainCell(painter, rect, palette().color(QPalette::Base), offsets_.Data, text);
}

void THexGrid::DrawCursorCell(QPainter& painter, const QRect& rect) {
    const QString text = Hex(ReadByte(Address()), 2);
    // The cell splits 3 pixels after the first digit's width. The half holding the digit the next
    // keystroke replaces gets the highlight fill and base-coloured text.
    const int split = rect.left() + painter.fontMetrics().horizontalAdvance(text[0]) + 3;
    const QRect parts[2] = {
        QRect(QPoint(rect.left(), rect.top()), QPoint(split - 1, rect.bottom())),
        QRect(QPoint(split, rect.top()), rect.bottomRight())};
    const QPoint textAt[2] = {rect.topLeft() + offsets_.Data, QPoint(split, rect.top() + 3)};
    const int active = highNibble_ ? 0 : 1;
    for (int part = 0; part < 2; ++part) {
        const bool isActive = part == active;
        painter.fillRect(parts[part],
                         palette().color(isActive ? QPalette::Highlight : QPalette::Base));
        painter.setPen(palette().color(isActive ? QPalette::Base : QPalette::Text));
        TextOut(painter, textAt[part], text.mid(part, 1));
    }
}

bool THexGrid::SelectCell(int col, int row) {
    const uint64_t address = CellAddress(col, row);
    // A click past the last address leaves the cursor where it is and reports false.
    if (address > LastAddress())
        return false;
    SetAddress(static_cast<uint32_t>(address));
    return true;
}

void THexGrid::keyPressEvent(QKeyEvent* event) {
    TSyncGrid::keyPressEvent(event);
    KeyDown(event->key(), event->modifiers());
    // Delete carries a character in Qt, but types nothing here.
    if (event->key() == Qt::Key_Delete)
        return;
    for (const QChar character : event->text())
        TypeCharacter(character);
}

void THexGrid::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const uint32_t address = Address();
    const uint32_t last = LastAddress();
    if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        switch (key) {
        case Qt::Key_Left:
            StepLeft();
            break;
        case Qt::Key_Right:
            StepRight();
            break;
        case Qt::Key_Up:
            // Up and Down move a row only when the full step stays between 0 and the last address;
            // otherwise the key does nothing.
            if (address >= DataCells)
                SetAddress(address - DataCells);
            break;
        case Qt::Key_Down:
            if (uint64_t{address} + DataCells <= last)
                SetAddress(address + DataCells);
            break;
        case Qt::Key_PageUp:
            // At or below 0x100, Page Up lands on address 0.
            SetAddress(address > PageSize ? address - PageSize : 0);
            break;
        case Qt::Key_PageDown:
            // When the last address is below 0x100 the subtraction wraps, the step is taken, and
            // SetAddress clamps the result to the last address.
            SetAddress(address < last - PageSize ? address + PageSize : last);
            break;
        default:
            break;
        }
    }
    // This block is separate from the one above, which takes no modifier at all, so Ctrl with an
    // arrow does nothing. A step that lands above the last address is clamped there by SetAddress.
    if (modifiers & Qt::ControlModifier) {
        // Unsigned: below 0x1000 the step back wraps round and lands on the last address.
        switch (key) {
        case Qt::Key_PageUp:
            SetAddress(address - BigStep);
            break;
        case Qt::Key_PageDown:
            SetAddress(address + BigStep);
            break;
        case Qt::Key_End:
            SetAddress(last);
            break;
        case Qt::Key_Home:
            SetAddress(0);
            break;
        default:
            break;
        }
    }
}

void THexGrid::StepLeft() {
    // From the high digit, a left step goes to the low digit of the previous byte; from the low
    // digit, it goes to the high digit of the same byte. At address 0 the digit still flips,
    // leaving the cursor on byte 0's low digit.
    highNibble_ = !highNibble_;
    if (!highNibble_ && Address() != 0)
        SetAddress(Address() - 1);
    RepaintCursorCell();
}

void THexGrid::StepRight() {
    // From the low digit, a right step goes to the high digit of the next byte; at the last
    // address only the digit flips.
    highNibble_ = !highNibble_;
    if (highNibble_ && Address() < LastAddress())
        SetAddress(Address() + 1);
    RepaintCursorCell();
}

void THexGrid::TypeCharacter(QChar character) {
    const uint32_t address = Address();
    const int digit = HexDigitValue(character.toUpper());
    if (digit >= 0) {
        const int old = ReadByte(address);
        // The typed digit replaces the active half and keeps the other: byte 0x3C with the high
        // digit active and A typed becomes 0xAC, then the cursor steps right.
        WriteByte(address, static_cast<uint8_t>(highNibble_ ? (old & 0x0F) | digit << 4
                                                            : (old & 0xF0) | digit));
        StepRight();
    } else if (character == QChar(8)) {
        // Backspace shifts the byte down one digit (0xAC becomes 0x0A) and leaves the cursor in
        // place; any other character is ignored.
        WriteByte(address, static_cast<uint8_t>(ReadByte(address) >> 4));
        RepaintCursorCell();
    }
}

} // namespace zuv::ui

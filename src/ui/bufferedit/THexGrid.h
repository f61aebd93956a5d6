#pragma once
// One 256-byte page of an address space as 16 x 16 bytes in hexadecimal, with an address column
// and a header row of column digits. The user moves a cursor over the bytes and types
// hexadecimal digits into them, high digit first. The grid knows nothing of where the bytes
// live: every read, every write and the last valid address go through three hooks.
#include <QPoint>
#include <cstdint>

#include "ui/bufferedit/TSyncGrid.h"

namespace zuv::ui {

class THexGrid : public TSyncGrid {
    Q_OBJECT
public:
    // Only the low 8 bits of a read count.
    using ReadHook = int (*)(uint32_t address);
    using WriteHook = void (*)(uint32_t address, uint8_t value);
    using LastAddressHook = uint32_t (*)();

    explicit THexGrid(QWidget* owner = nullptr);

    // An empty hook reads 0, writes nothing, or gives the last address 0.
    void SetReadHook(ReadHook hook) { readHook_ = hook; }
    void SetWriteHook(WriteHook hook) { writeHook_ = hook; }
    void SetLastAddressHook(LastAddressHook hook) { lastAddressHook_ = hook; }

    // An address above the last address stands for the last address.
    void SetAddress(uint32_t address) override;
    void MoveTo(uint32_t address) override;

    bool HighNibble() const { return highNibble_; }
    // The cursor cell, less one; writes are limited to the grid's size.
    int Col() const { return cursorCol_ - 1; }
    void SetCol(int col);
    int Row() const { return cursorRow_ - 1; }
    void SetRow(int row);

protected:
    // Text positions inside a cell, from its top-left corner.
    struct TextOffsets {
        QPoint Header;
        QPoint AddressColumn;
        QPoint Data;
    };

    int ReadByte(uint32_t address) const { return readHook_ ? readHook_(address) & 0xFF : 0; }
    void WriteByte(uint32_t address, uint8_t value) const;
    uint32_t LastAddress() const { return lastAddressHook_ ? lastAddressHook_() : 0; }
    uint32_t PageStart() const { return Address() & ~0xFFu; }
    uint64_t CellAddress(int col, int row) const;
    bool IsCursorCell(int col, int row) const { return col == cursorCol_ && row == cursorRow_; }
    void RepaintCursorCell() { RepaintCell(cursorCol_, cursorRow_); }
    // The enabled state of the grid itself, whatever its window's.
    bool OwnEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    void DrawCell(QPainter& painter, int col, int row, const QRect& rect) override;
    // A cell of the button face with a 3-D edge, and a label on it.
    void DrawRaisedCell(QPainter& painter, const QRect& rect, QPoint offset,
                        const QString& text) const;
    void DrawPlainCell(QPainter& painter, const QRect& rect, const QColor& fill, QPoint offset,
                       const QString& text) const;
    static void TextOut(QPainter& painter, QPoint at, const QString& text);

    bool SelectCell(int col, int row) override;

    void keyPressEvent(QKeyEvent* event) override;
    // Left and Right; the hex grid steps by digit, so two presses move one byte.
    virtual void StepLeft();
    virtual void StepRight();
    // One typed character.
    virtual void TypeCharacter(QChar character);

    TextOffsets offsets_;
    int cursorCol_ = 1;
    int cursorRow_ = 1;

private:
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void DrawDataCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawCursorCell(QPainter& painter, const QRect& rect);

    ReadHook readHook_ = nullptr;
    WriteHook writeHook_ = nullptr;
    LastAddressHook lastAddressHook_ = nullptr;
    bool highNibble_ = true;
};

} // namespace zuv::ui

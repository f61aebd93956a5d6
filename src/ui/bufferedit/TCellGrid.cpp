/*
 * Lays out the cells and paints and clicks them. Cells are placed left to right and top to bottom
 * after a 1-pixel border, each followed by a 1-pixel line. Painting fills the area with the
 * palette's Mid colour, which shows through the gaps as lines and border, then asks DrawCell for
 * each cell the update region touches. A press looks for the movable cell under the pointer.
 */
#include "ui/bufferedit/TCellGrid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace zuv::ui {

namespace {

constexpr int Border = 1;
constexpr int LineWidth = 1;

} // namespace

TCellGrid::TCellGrid(QWidget* owner) : QWidget(owner) {
    setFocusPolicy(Qt::StrongFocus);
}

void TCellGrid::SetShape(int colCount, int rowCount, int fixedCols, int fixedRows) {
    // Every width is reset to the default, so SetColWidth calls must come after SetShape.
    colWidths_.assign(colCount, defaultColWidth_);
    rowCount_ = rowCount;
    fixedCols_ = fixedCols;
    fixedRows_ = fixedRows;
}

void TCellGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = width;
    std::fill(colWidths_.begin(), colWidths_.end(), width);
}

void TCellGrid::SetColWidth(int col, int width) {
    if (col >= 0 && col < ColCount())
        colWidths_[col] = width;
}

// Sums the widths and lines before col. Widths 20 and 30 give ColLeft(2) = 1 + 21 + 31 = 53.
int TCellGrid::ColLeft(int col) const {
    int left = Border;
    for (int c = 0; c < col; ++c)
        left += colWidths_[c] + LineWidth;
    return left;
}

// Out-of-range coordinates give an empty rectangle. With height 24, row 2 starts at 1 + 2 × 25 =
// 51.
QRect TCellGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= rowCount_)
        return {};
    return {ColLeft(col), Border + row * (rowHeight_ + LineWidth), colWidths_[col], rowHeight_};
}

// ColLeft(ColCount()) counts a line after the last column, which is taken back before adding the
// far border. Widths 20 and 30 give a width of 53 + 1 − 1 = 53.
QSize TCellGrid::CellsSize() const {
    return {ColLeft(ColCount()) + Border - LineWidth,
            Border + rowCount_ * (rowHeight_ + LineWidth) + Border - LineWidth};
}

void TCellGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Mid));
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            const QRect rect = CellRect(col, row);
            if (event->region().intersects(rect))
                DrawCell(painter, col, row, rect);
        }
    }
}

void TCellGrid::mousePressEvent(QMouseEvent* event) {
    // The press is accepted even on a fixed cell or a grid line. SelectCell's answer is not used
    // here.
    event->accept();
    const QPoint point = event->position().toPoint();
    for (int row = fixedRows_; row < rowCount_; ++row) {
        for (int col = fixedCols_; col < ColCount(); ++col) {
            if (CellRect(col, row).contains(point)) {
                SelectCell(col, row);
                return;
            }
        }
    }
}

} // namespace zuv::ui

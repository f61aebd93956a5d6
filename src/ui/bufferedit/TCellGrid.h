#pragma once
// A grid of cells that its descendants draw themselves: fixed columns and rows, a width per
// column, one height for every row, 1-pixel grid lines. A click on a movable cell asks
// SelectCell. Nothing scrolls: every cell is always in view.
#include <QWidget>
#include <vector>

namespace zuv::ui {

class TCellGrid : public QWidget {
    Q_OBJECT
public:
    explicit TCellGrid(QWidget* owner = nullptr);

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return rowCount_; }
    int FixedCols() const { return fixedCols_; }
    QRect CellRect(int col, int row) const;
    // What the cells take with their grid lines and the border round them.
    QSize CellsSize() const;

protected:
    // Every column takes the default width, which later calls of SetColWidth override.
    void SetShape(int colCount, int rowCount, int fixedCols, int fixedRows);
    void SetDefaultColWidth(int width);
    void SetColWidth(int col, int width);
    void SetDefaultRowHeight(int height) { rowHeight_ = height; }

    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect) = 0;
    // Asked when the user clicks a movable cell; false refuses the selection.
    virtual bool SelectCell(int col, int row) = 0;
    // Draws the cell at once.
    void RepaintCell(int col, int row) { repaint(CellRect(col, row)); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int ColLeft(int col) const;

    std::vector<int> colWidths_;
    int defaultColWidth_ = 64;
    int rowCount_ = 0;
    int rowHeight_ = 24;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
};

} // namespace zuv::ui

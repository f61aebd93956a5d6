#pragma once
// The same page as the hex grid, as 16 x 16 characters: a header row, no address column. Typed
// characters go into the bytes one by one.
#include "ui/bufferedit/THexGrid.h"

namespace zuv::ui {

class TAsciiGrid : public THexGrid {
    Q_OBJECT
public:
    explicit TAsciiGrid(QWidget* owner = nullptr);

protected:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect) override;
    void StepLeft() override;
    void StepRight() override;
    void TypeCharacter(QChar character) override;
};

} // namespace zuv::ui

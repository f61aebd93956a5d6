/*
 * Lays out a two-column table in dialog units and hosts the editors a property opens over a value
 * cell. BeginEdit holds the property in opening_ while the property builds its editor, so
 * MakeComboBox and MakeEditField can tie the new control's double clicks and keystrokes back to
 * it. Place puts that control on the viewport, in the tab chain right after the grid. Tab moves
 * the current row while the next row is usable, and otherwise hands the focus to the grid's
 * neighbour in the focus chain.
 */
#include "ui/widgets/TPropertyGrid.h"

#include <QFocusEvent>
#include <QHeaderView>

#include "framework/libraries/TFileTypeProp.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/TFocusMark.h"
#include "ui/widgets/TPropComboBox.h"
#include "ui/widgets/TPropLineEdit.h"
#include "ui/widgets/TQtPropEditor.h"

namespace zuv::ui {

TPropertyGrid::TPropertyGrid(QWidget* owner) : QTableWidget(0, 2, owner) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    const DialogUnits units(*this);
    // Default and minimum alike, so no row is drawn shorter than RowHeight dialog units.
    verticalHeader()->setDefaultSectionSize(units.Y(RowHeight));
    verticalHeader()->setMinimumSectionSize(units.Y(RowHeight));
    setColumnWidth(0, units.X(414));
    setColumnWidth(1, units.X(107));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The table's own item editors never open; values change only through the property editors.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    new TFocusMark(*this);
}

void TPropertyGrid::BeginEdit(TFileTypeProp& property, int row) {
    const QRect cell = visualRect(model()->index(row, 1));
    opening_ = &property;
    // QRect's right and bottom are the last pixel inside, so one is added to pass the edges just
    // past the cell: a cell at x 100 and 50 wide has right 149 and passes 150.
    property.BeginEdit(this, cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1);
    // Cleared straight after, so a control made outside BeginEdit is tied to no property.
    opening_ = nullptr;
}

bool TPropertyGrid::focusNextPrevChild(bool next) {
    const int row = currentRow() + (next ? 1 : -1);
    // No current row, or a next row that is missing or disabled, leaves the grid rather than
    // skipping over that row.
    if (currentRow() >= 0 && RowUsable(row)) {
        setCurrentCell(row, 0);
        return true;
    }
    return LeaveGrid(next);
}

void TPropertyGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // Focus that comes by mouse stays on the grid itself.
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        return;
    // The keyboard comes for the value: it goes to the editor, opened if need be.
    if (QWidget* editor = EditorControl())
        editor->setFocus(event->reason());
    else if (RowUsable(currentRow()))
        emit RowEntered(currentRow());
}

bool TPropertyGrid::RowUsable(int row) const {
    const QTableWidgetItem* cell = row >= 0 && row < rowCount() ? item(row, 0) : nullptr;
    return cell && (cell->flags() & Qt::ItemIsEnabled);
}

bool TPropertyGrid::LeaveGrid(bool next) {
    QWidget* control = this;
    for (;;) {
        control = next ? control->nextInFocusChain() : control->previousInFocusChain();
        if (control == this)
            return false;
        // Skips the grid's own children, such as an open editor, and controls Tab would not stop
        // at; coming round to the grid again means there is no such control.
        if (!isAncestorOf(control) && control->isVisibleTo(window()) && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy())
            break;
    }
    control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget* TPropertyGrid::EditorControl() const {
    // Found only when the property named its layout that, since Place gives the control the
    // layout's name.
    return viewport()->findChild<QWidget*>(QStringLiteral("FTpropUserSelect"),
                                           Qt::FindDirectChildrenOnly);
}

int TPropertyGrid::VisibleRowCount() const {
    // Whole rows only: a viewport 130 pixels high with rows of 20 gives 6.
    return viewport()->height() / verticalHeader()->defaultSectionSize();
}

std::unique_ptr<TPropEditor> TPropertyGrid::MakeComboBox(const TPropEditorLayout& layout,
                                                         const std::vector<std::string>& items,
                                                         int selected) {
    // Copied now, because opening_ is cleared once BeginEdit returns while the box lives on.
    TFileTypeProp* property = opening_;
    auto* box = new TPropComboBox(
        [property] {
            if (property)
                property->EditorDoubleClicked();
        },
        viewport());
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(selected);
    // The given height is that of the dropped-down list; the closed box keeps its own.
    return Place(box, layout, box->sizeHint().height());
}

std::unique_ptr<TPropEditor> TPropertyGrid::MakeEditField(const TPropEditorLayout& layout,
                                                          const std::string& text) {
    TFileTypeProp* property = opening_;
    auto* field = new TPropLineEdit(
        [property](char c) { return !property || property->AcceptsTypedChar(c); }, viewport());
    field->setText(QString::fromStdString(text));
    return Place(field, layout, layout.height);
}

std::unique_ptr<TPropEditor> TPropertyGrid::Place(QWidget* control, const TPropEditorLayout& layout,
                                                  int height) {
    control->setObjectName(QString::fromStdString(layout.name));
    // Viewport coordinates, the same ones visualRect gave to BeginEdit.
    control->setGeometry(layout.left, layout.top, layout.width, height);
    // In the focus chain where the grid is, not at its end behind OK and Cancel.
    QWidget::setTabOrder(this, control);
    control->show();
    // The editor holds the control from here and deletes it when it is destroyed.
    return std::make_unique<TQtPropEditor>(control);
}

} // namespace zuv::ui

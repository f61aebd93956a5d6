/*
 * Keeps one radio button per item in a QButtonGroup whose ids are the item indexes, and places the
 * buttons by hand: SetItems, SetColumns and every resize lay them out again from the current width
 * and column count. Clicks come back through ButtonClicked, which updates itemIndex_ before
 * sending Clicked, so handlers read the new index.
 */
#include "ui/widgets/TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

namespace zuv::ui {

namespace {

constexpr int TopMargin = 18;
constexpr int SideMargin = 8;
constexpr int RowHeight = 15;
constexpr int ColumnGap = 4;

} // namespace

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    connect(buttons_, &QButtonGroup::idClicked, this, &TRadioGroup::ButtonClicked);
}

void TRadioGroup::SetItems(const QStringList& items) {
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        // The old buttons are destroyed, so the new ones take ids from 0 and start unchecked.
        delete button;
    }
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        buttons_->addButton(button, i);
        button->show();
    }
    LayOutButtons();
    // Index 4 with three new items becomes 2; with no items it becomes -1 and clears the check.
    SetItemIndex(std::min(itemIndex_, static_cast<int>(items_.size()) - 1));
}

int TRadioGroup::RowStep() const {
    int tallest = RowHeight;
    for (const QAbstractButton* button : buttons_->buttons())
        tallest = std::max(tallest, button->sizeHint().height());
    return tallest;
}

// The given top, or lower where the style draws a taller caption (a larger font or scale).
int TRadioGroup::ButtonsTop() const {
    return std::max(TopMargin, contentsRect().top());
}

int TRadioGroup::HeightFor(int rows) const {
    // With a top of 18 and rows of 15, three rows need 18 + 45, plus the bottom margin and 4.
    return ButtonsTop() + rows * RowStep() + contentsMargins().bottom() + SideMargin / 2;
}

int TRadioGroup::ColumnsThatFit() const {
    int widest = 0;
    for (const QAbstractButton* button : buttons_->buttons())
        widest = std::max(widest, button->sizeHint().width());
    // A width of 200 and a widest button of 60 fit (200 - 16) / 64 = 2 columns.
    return std::max((width() - 2 * SideMargin) / (widest + ColumnGap), 1);
}

void TRadioGroup::SetItemIndex(int index) {
    itemIndex_ = index >= 0 && index < items_.size() ? index : -1;
    if (itemIndex_ >= 0) {
        buttons_->button(itemIndex_)->setChecked(true);
    } else if (QAbstractButton* checked = buttons_->checkedButton()) {
        // An exclusive group keeps one button checked; lift that while clearing.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = std::max(columns, 1);
    LayOutButtons();
}

void TRadioGroup::ButtonClicked(int index) {
    // A click on the already chosen button changes nothing and sends nothing.
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    emit Clicked();
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    LayOutButtons();
}

void TRadioGroup::LayOutButtons() {
    const int count = static_cast<int>(items_.size());
    // Rounded up, so the last column may be shorter: 5 items in 2 columns give 3 per column, and
    // item 4 goes to column 1, row 1.
    const int perColumn = std::max((count + columns_ - 1) / columns_, 1);
    const int columnWidth = (width() - 2 * SideMargin) / columns_;
    const int rowStep = RowStep();
    for (int i = 0; i < count; ++i) {
        buttons_->button(i)->setGeometry(SideMargin + (i / perColumn) * columnWidth,
                                         ButtonsTop() + (i % perColumn) * rowStep, columnWidth,
                                         rowStep);
    }
}

} // namespace zuv::ui

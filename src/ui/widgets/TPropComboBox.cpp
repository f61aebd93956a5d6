/*
 * A combo box that hands every double click to the given callback instead of its own handling.
 */
#include "ui/widgets/TPropComboBox.h"

#include <QMouseEvent>

namespace zuv::ui {

TPropComboBox::TPropComboBox(std::function<void()> doubleClicked, QWidget* owner)
    : QComboBox(owner), doubleClicked_(std::move(doubleClicked)) {
    setEditable(false);
}

void TPropComboBox::mouseDoubleClickEvent(QMouseEvent* event) {
    doubleClicked_();
    // Accepted, so the grid beneath never sees it.
    event->accept();
}

} // namespace zuv::ui

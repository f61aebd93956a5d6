/*
 * Stacks the wait cursor on construction and takes it off on destruction.
 */
#include "ui/widgets/TBusyCursor.h"

#include <QApplication>

namespace zuv::ui {

TBusyCursor::TBusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace zuv::ui

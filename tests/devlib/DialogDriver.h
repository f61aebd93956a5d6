#pragma once
// Works a modal dialog from inside its own event loop: the action runs once the dialog is up.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace zuv::test {

// Schedules the action for the next modal dialog; call it right before the call that opens it.
inline void WhenDialogOpens(std::function<void(QDialog&)> action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog is open";
            return;
        }
        action(*dialog);
    });
}

template <class Widget> Widget& Child(QDialog& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

} // namespace zuv::test

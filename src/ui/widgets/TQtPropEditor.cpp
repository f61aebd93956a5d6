/*
 * Reads and drives a grid control by asking at each call whether it is a QComboBox or a QLineEdit;
 * a control of any other kind gives empty text and index -1.
 */
#include "ui/widgets/TQtPropEditor.h"

#include <QComboBox>
#include <QLineEdit>

namespace zuv::ui {

TQtPropEditor::~TQtPropEditor() {
    // The QPointer is null once the control was destroyed with its parent, and deleting null does
    // nothing.
    delete control_.data();
}

std::string TQtPropEditor::Text() const {
    if (const auto* box = qobject_cast<const QComboBox*>(control_.data()))
        return box->currentText().toStdString();
    if (const auto* field = qobject_cast<const QLineEdit*>(control_.data()))
        return field->text().toStdString();
    return {};
}

void TQtPropEditor::SetFocus() {
    if (control_)
        control_->setFocus();
}

int TQtPropEditor::ItemIndex() const {
    const auto* box = qobject_cast<const QComboBox*>(control_.data());
    return box ? box->currentIndex() : -1;
}

void TQtPropEditor::SetItemIndex(int index) {
    if (auto* box = qobject_cast<QComboBox*>(control_.data()))
        box->setCurrentIndex(index);
}

} // namespace zuv::ui

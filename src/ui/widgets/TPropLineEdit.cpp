#include "ui/widgets/TPropLineEdit.h"

#include <QKeyEvent>

namespace zuv::ui {

TPropLineEdit::TPropLineEdit(std::function<bool(char)> accepts, QWidget* owner)
    : QLineEdit(owner), accepts_(std::move(accepts)) {}

void TPropLineEdit::keyPressEvent(QKeyEvent* event) {
    // Delete is an editing key that carries a character here; it types nothing, so no filter
    // may drop it.
    if (event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Characters outside the 8-bit range reach the property as one that is never a digit.
    for (const QChar c : event->text()) {
        const char typed = c.unicode() < 256 ? static_cast<char>(c.unicode()) : '\xFF';
        if (!accepts_(typed)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zuv::ui

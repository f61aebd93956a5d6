/*
 * Complete sets the text and selection at once; inside keyPressEvent it also records them, and
 * after QLineEdit's own handling the recorded selection is applied once more and cleared.
 */
#include "ui/devselect/TTypeAheadEdit.h"

#include <utility>

namespace zuv::ui {

void TTypeAheadEdit::Complete(const QString& text, int start, int length) {
    setText(text);
    setSelection(start, length);
    if (inKeyPress_) {
        pendingStart_ = start;
        pendingLength_ = length;
    }
}

void TTypeAheadEdit::keyPressEvent(QKeyEvent* event) {
    inKeyPress_ = true;
    QLineEdit::keyPressEvent(event);
    inKeyPress_ = false;
    if (const int start = std::exchange(pendingStart_, -1); start >= 0)
        setSelection(start, pendingLength_);
}

} // namespace zuv::ui

#include "ui/widgets/THexEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace zuv::ui {

namespace {

constexpr qsizetype ValueCharacters = 100;
constexpr int ShownDigits = 8;
// The blank a line edit keeps between its frame and its text on either side.
constexpr int LineEditTextMargin = 2;

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

// Enter and Escape belong to the dialog around the field (its default and Cancel buttons): they
// pass on untouched, and leaving the field stays the only way to finish an edit.
bool IsDialogKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// The digits of a hexadecimal number, upper case, or an empty text when it is none.
QString HexDigits(const QString& text) {
    QString digits = text.trimmed().toUpper();
    if (digits.startsWith(QStringLiteral("0X")))
        digits.remove(0, 2);
    for (const QChar c : digits) {
        if (!IsHexDigit(c))
            return {};
    }
    return digits;
}

bool DropsText(const QDropEvent& event) {
    return event.mimeData()->hasText();
}

} // namespace

THexEdit::THexEdit(QWidget* owner) : QLineEdit(owner) {
    FitEightDigits();
    // Whatever selects in a read-only field, nothing typed would replace the selection.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (isReadOnly() && hasSelectedText())
            deselect();
    });
}

void THexEdit::FitEightDigits() {
    int digits = 0;
    for (const QChar c : QStringLiteral("0123456789ABCDEF"))
        digits = std::max(digits, fontMetrics().horizontalAdvance(QString(ShownDigits, c)));
    const QMargins margins = textMargins();
    // One pixel more for the cursor behind the last digit, or the field scrolls the first away.
    const int text = digits + 1 + 2 * LineEditTextMargin + margins.left() + margins.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    setMinimumWidth(
        style()
            ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, height()), this)
            .width());
}

void THexEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitEightDigits();
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        deselect();
}

uint32_t THexEdit::GetValue() const {
    uint32_t value = 0;
    for (const QChar c : text().left(ValueCharacters)) {
        // No check beyond this: other characters give whatever their codes give.
        uint32_t digit = c.unicode() - 48u;
        if (static_cast<int32_t>(digit) > 9)
            digit -= 7;
        value = value * 16u + digit;
    }
    return value;
}

void THexEdit::SetValue(uint32_t value) {
    setText(QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper());
}

void THexEdit::keyPressEvent(QKeyEvent* event) {
    if (IsDialogKey(event->key())) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            TypeIn(QApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopyValue();
        return;
    }
    // Delete arrives as a Backspace key-down, which edits nothing by itself: it takes away a
    // selection only.
    if (event->key() == Qt::Key_Delete) {
        if (!isReadOnly() && hasSelectedText())
            Enter({});
        return;
    }
    const bool character = !event->text().isEmpty() || event->key() == Qt::Key_Backspace;
    if (isReadOnly() || !character || event->matches(QKeySequence::SelectAll)) {
        // Navigation and selection stay with the edit control, which edits nothing while
        // read-only.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        EraseBack();
        return;
    }
    const QChar c = event->text().front().toUpper();
    if (event->text().size() == 1 && IsHexDigit(c))
        Enter(c);
    // Every other character is swallowed.
}

// The edit control selects its whole text when Tab or a shortcut brings the focus in; typing
// shifts digits in at the right, so the field takes the focus with the caret at the end. A
// selection that a person made stays when the focus comes back from a menu or another window.
void THexEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        setCursorPosition(text().size());
}

// An input method's composed text counts as typed, character by character; what it is still
// composing is not shown, as it could not go in.
void THexEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    if (isReadOnly())
        return;
    for (const QChar c : event->commitString().toUpper()) {
        if (IsHexDigit(c))
            Enter(c);
    }
}

void THexEdit::Enter(const QString& digits) {
    const QString old = text();
    if (!hasSelectedText()) {
        Fit(old + digits);
        return;
    }
    Fit(old.left(selectionStart()) + digits + old.mid(selectionEnd()));
}

void THexEdit::EraseBack() {
    if (hasSelectedText()) {
        Enter({});
        return;
    }
    const QString old = text();
    Fit(old.left(old.size() - 1));
}

// An empty field takes one character, the first digit or the "0" of a Backspace.
void THexEdit::Fit(const QString& text) {
    const qsizetype length = std::max<qsizetype>(this->text().size(), 1);
    const QString fitted =
        text.size() > length ? text.right(length) : text.rightJustified(length, u'0');
    setText(fitted);
    setCursorPosition(static_cast<int>(fitted.size()));
}

bool THexEdit::TypeIn(const QString& text) {
    const QString digits = HexDigits(text);
    if (digits.isEmpty()) {
        QApplication::beep();
        return false;
    }
    Enter(digits);
    return true;
}

void THexEdit::CopyValue() const {
    QApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
}

// The edit control's menu with what keeps to the typing rules: Copy, Paste through the rules
// and Select All where typing can replace a selection (Undo, Redo, Cut and Delete would change
// the text's length).
void THexEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto add = [&menu](const char* name, const QString& caption, bool enabled, auto run) {
        QAction* item = menu.addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, run);
    };
    const QString clipboard = QApplication::clipboard()->text();
    add("edit-copy", tr("&Copy"), !text().isEmpty(), [this] { CopyValue(); });
    add("edit-paste", tr("&Paste"), !isReadOnly() && !clipboard.isEmpty(),
        [this, clipboard] { TypeIn(clipboard); });
    menu.addSeparator();
    add("select-all", tr("Select All"), !isReadOnly() && !text().isEmpty(),
        [this] { selectAll(); });
    menu.exec(event->globalPos());
}

// The middle button pastes the platform's selection, where it has one, as any paste goes in: in
// place of what shows selected, so its press leaves the caret and the selection as they are.
void THexEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        event->accept();
    else
        QLineEdit::mousePressEvent(event);
}

void THexEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (!isReadOnly() && QApplication::clipboard()->supportsSelection())
        TypeIn(QApplication::clipboard()->text(QClipboard::Selection));
}

void THexEdit::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void THexEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!isReadOnly() && DropsText(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void THexEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !DropsText(*event) || !TypeIn(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

} // namespace zuv::ui

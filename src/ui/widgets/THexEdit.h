#pragma once
// A one-line field of fixed-width hexadecimal digits. Typing keeps the text's length: a digit
// enters at the right and pushes the leftmost out, Backspace brings a "0" in at the left. What
// shows selected is what typing replaces: a digit, Backspace or Delete takes the selected digits'
// place, and the text keeps its length by zeros or digits pushed out at the left. The field
// takes the focus with nothing selected. Pasted, dropped and composed text follows the same
// rules: a hexadecimal number goes in as if typed, any other text is refused. A read-only field
// shows no selection, as nothing typed replaces one; Copy takes the selection or the whole text.
// The field is always wide enough to show eight digits whole in its font.
#include <QLineEdit>
#include <cstdint>

namespace zuv::ui {

class THexEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(quint32 Value READ GetValue WRITE SetValue)
public:
    explicit THexEdit(QWidget* owner = nullptr);

    // The text read as hexadecimal (its first 100 characters, low 32 bits kept); empty gives 0.
    uint32_t GetValue() const;
    // Eight upper-case digits, whatever the text's length was.
    void SetValue(uint32_t value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Never narrower than eight of the font's widest digits with the style's frame around them.
    void FitEightDigits();
    // The digits in place of the selection, or at the right end when nothing is selected.
    void Enter(const QString& digits);
    // Backspace: the selection goes, or else the last digit.
    void EraseBack();
    // The text at the field's length: zeros brought in, or digits pushed out, at the left.
    void Fit(const QString& text);
    // Text from the clipboard or a drop: its digits entered when it is a hexadecimal number
    // (blanks around it and a "0x" in front allowed); refused whole otherwise. True when taken.
    bool TypeIn(const QString& text);
    void CopyValue() const;
};

} // namespace zuv::ui

#pragma once
// The buffer editor's "Fill" dialog: an address range and a fill pattern written as
// hexadecimal digit pairs and quoted text. The buffer editor does the filling.
#include <QDialog>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class QLineEdit;
class QPushButton;

namespace zuv::ui {

class THexEdit;

class TFillForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t PatternRoom = 52;

    explicit TFillForm(QWidget* owner = nullptr);

    THexEdit* FromPointer() const { return fromPointer_; }
    THexEdit* ToPointer() const { return toPointer_; }
    QLineEdit* FillDataBox() const { return fillDataBox_; }
    // Valid after the dialog closed with OK.
    const uint8_t* Pattern() const { return pattern_.data(); }
    int32_t PatternLength() const { return patternLength_; }

    // The bytes a fill text gives; none means the dialog closes as cancelled. A single
    // character that is no digit is reported in a "Hex data error" box.
    static std::vector<uint8_t> ParsePattern(std::string_view text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void FormHide();
    void OKButtonClick();

    THexEdit* fromPointer_;
    THexEdit* toPointer_;
    QLineEdit* fillDataBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    std::array<uint8_t, PatternRoom> pattern_{};
    int32_t patternLength_ = 0;
};

} // namespace zuv::ui

#pragma once
// The buffer editor's "Enter Search target" dialog: a search range and the data to look for,
// written as hexadecimal digit pairs and quoted text. The buffer editor searches.
#include <QDialog>
#include <array>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace zuv::ui {

class THexEdit;

class TBufferSearchForm : public QDialog {
    Q_OBJECT
public:
    static constexpr uint32_t DataRoom = 200;

    explicit TBufferSearchForm(QWidget* owner = nullptr);

    THexEdit* StartAddress() const { return startAddress_; }
    THexEdit* EndAddress() const { return endAddress_; }
    QLineEdit* SearchBox() const { return searchBox_; }
    // Valid after the dialog closed with OK.
    const uint8_t* Data() const { return data_.data(); }
    uint32_t DataLength() const { return dataLength_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void FormHide();
    void OKBtnClick();

    THexEdit* startAddress_;
    THexEdit* endAddress_;
    QLineEdit* searchBox_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    std::array<uint8_t, DataRoom> data_{};
    uint32_t dataLength_ = 0;
};

} // namespace zuv::ui

#pragma once
// The buffer editor's "Copy Block" dialog: source start and end and a destination, kept
// consistent with each other and with the buffer's end while the user edits them. The buffer
// editor copies; the copy always overwrites.
#include <QDialog>
#include <cstdint>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zuv::ui {

class THexEdit;

class TCopyBufferForm : public QDialog {
    Q_OBJECT
public:
    explicit TCopyBufferForm(QWidget* owner = nullptr);

    // The main window's buffer end, read whenever a limit is checked; without one the whole
    // 32-bit range is allowed.
    void SetBufferEndSource(std::function<uint32_t()> source) { bufferEnd_ = std::move(source); }

    THexEdit* StartAddress() const { return startAddress_; }
    THexEdit* EndAddress() const { return endAddress_; }
    THexEdit* DestAddress() const { return destAddress_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormHide();
    void StartAddressEnter();
    void StartAddressExit();
    void EndAddressEnter();
    void EndAddressExit();
    void DestAddressExit();
    // Start above end: the end follows the start, or the start goes back to its previous value.
    void AskAboutStart();
    uint32_t BufferEnd() const;

    QGroupBox* sourceBox_;
    QGroupBox* destBox_;
    THexEdit* startAddress_;
    THexEdit* endAddress_;
    THexEdit* destAddress_;
    QRadioButton* overwrite_;
    QRadioButton* insert_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    std::function<uint32_t()> bufferEnd_;
    uint32_t previousStart_ = 0;
    uint32_t previousEnd_ = 0;
};

} // namespace zuv::ui

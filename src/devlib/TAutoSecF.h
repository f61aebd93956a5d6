#pragma once
// The dialog "Auto Secure ": one check box that switches the Auto Secure option.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zuv::devlib {

class TAutoSecF : public QDialog {
    Q_OBJECT

public:
    explicit TAutoSecF(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OkClick();

private:
    void FormShow();

    QPushButton* Ok;
    QPushButton* Cancel;
    QGroupBox* GroupBox1;
    QCheckBox* CheckBox;
};

} // namespace zuv::devlib

#pragma once
// The About box: the program's picture, a text made from its version block, and OK.
#include <QDialog>

class QLabel;
class QPushButton;

namespace zuv::ui {

class TExeVersion;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner = nullptr);

    TExeVersion* ExeVersion() const { return exeVersion_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QLabel* image1_;
    QLabel* msgLabel_;
    QPushButton* bitBtn1_;
    TExeVersion* exeVersion_;
};

} // namespace zuv::ui

#pragma once
// A one-line text prompt: the caller sets the message, shows the form modally and reads the
// text after OK.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace zuv::ui {

class TStringInputForm : public QDialog {
    Q_OBJECT
public:
    explicit TStringInputForm(QWidget* owner = nullptr);

    QLabel* Msg() const { return msg_; }
    QLineEdit* StringBox() const { return stringBox_; }

private:
    QLabel* msg_;
    QLineEdit* stringBox_;
};

} // namespace zuv::ui

#pragma once
// The edit field of a STRING, INT or FLOAT property in the Preferences grid: every typed
// character is offered to the property first, which may drop it.
#include <QLineEdit>
#include <functional>

namespace zuv::ui {

class TPropLineEdit : public QLineEdit {
    Q_OBJECT
public:
    TPropLineEdit(std::function<bool(char)> accepts, QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool(char)> accepts_;
};

} // namespace zuv::ui

#pragma once
// The list of a BOOL or CHOICE property in the Preferences grid: it offers only its items, and
// a double click tells the property, which may step the selection.
#include <QComboBox>
#include <functional>

namespace zuv::ui {

class TPropComboBox : public QComboBox {
    Q_OBJECT
public:
    TPropComboBox(std::function<void()> doubleClicked, QWidget* owner);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void()> doubleClicked_;
};

} // namespace zuv::ui

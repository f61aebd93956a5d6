#pragma once
// "Confirm": a small confirmation dialog with Cancel and OK.
#include <QDialog>

namespace zuv::ui {

class TFancyMsg : public QDialog {
    Q_OBJECT
public:
    explicit TFancyMsg(QWidget* owner = nullptr);
};

} // namespace zuv::ui

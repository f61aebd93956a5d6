#pragma once
// The "Serialization" dialog. It is made at start-up with the other forms and never shown: the
// serialization feature is not offered.
#include <QDialog>

namespace zuv::ui {

class TSerializeForm : public QDialog {
    Q_OBJECT
public:
    explicit TSerializeForm(QWidget* owner = nullptr);
};

} // namespace zuv::ui

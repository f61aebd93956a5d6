/*
 * Builds the fixed-size "Serialization" dialog from the shared serialization controls, then adds
 * one Close button whose click ends the dialog through accept, the only way it closes here.
 */
#include "ui/dialogs/TSerializeForm.h"

#include <QPushButton>

#include "ui/dialogs/SerializationControls.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"

namespace zuv::ui {

TSerializeForm::TSerializeForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("SerializeForm"));
    setWindowTitle(QStringLiteral("Serialization"));
    FixSizeInFont(*this, {464, 220});
    AddSerializationControls(this);
    QPushButton* close = AddButton(this, "CloseBtn", QStringLiteral("Close"), {380, 188, 75, 25});
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace zuv::ui

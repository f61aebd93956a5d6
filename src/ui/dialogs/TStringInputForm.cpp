/*
 * Builds a fixed-size prompt with a centred message line, one text field and OK and Cancel
 * buttons; OK accepts and Cancel rejects, so the caller tells the two apart by the modal result
 * and reads StringBox's text.
 */
#include "ui/dialogs/TStringInputForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"

namespace zuv::ui {

TStringInputForm::TStringInputForm(QWidget* owner)
    : QDialog(owner),
      msg_(AddLabel(this, "Msg", QStringLiteral("Please enter a string"), {8, 8, 284, 17})),
      stringBox_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("StringInputForm"));
    setWindowTitle(QString());
    FixSizeInFont(*this, {300, 96});
    msg_->setAlignment(Qt::AlignHCenter);
    stringBox_->setObjectName(QStringLiteral("StringBox"));
    PlaceInFont(*stringBox_, {8, 30, 284, 21});
    QPushButton* ok = AddButton(this, "OKBtn", QStringLiteral("OK"), {66, 62, 75, 25});
    QPushButton* cancel = AddButton(this, "CancelBtn", QStringLiteral("Cancel"), {158, 62, 75, 25});
    // As the default button, OK also takes Enter pressed in the text field.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace zuv::ui

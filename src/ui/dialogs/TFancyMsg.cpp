/*
 * A fixed-size confirmation dialog laid out with PlaceInFont and FixSizeInFont. Cancel rejects and
 * OK, the default button, accepts, so exec() answers QDialog::Rejected or QDialog::Accepted.
 */
#include "ui/dialogs/TFancyMsg.h"
#include "ui/widgets/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

namespace zuv::ui {

TFancyMsg::TFancyMsg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FancyMsg"));
    setWindowTitle(QStringLiteral("Confirm"));
    FixSizeInFont(*this, {250, 100});

    auto* label = new QLabel(QStringLiteral("Please confirm this action."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    PlaceInFont(*label, {0, 16, 250, 20});

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Cancel spans 40..115 and OK spans 135..210, which leaves 40 on each side of the 250-wide
    // form.
    PlaceInFont(*cancel, {40, 60, 75, 25});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    PlaceInFont(*ok, {135, 60, 75, 25});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace zuv::ui

#include "devlib/TAutoSecF.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "devlib/AutoSecurity.h"
#include "ui/widgets/DialogUnits.h"

namespace zuv::devlib {

TAutoSecF::TAutoSecF(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Ok(new QPushButton(tr("OK"), this)), Cancel(new QPushButton(tr("Cancel"), this)),
      GroupBox1(new QGroupBox(tr("Option"), this)),
      CheckBox(new QCheckBox(tr("Auto Secure After Program"), GroupBox1)) {
    setObjectName("AutoSecF");
    setWindowTitle("Auto Secure ");
    setFont(QFont("MS Sans Serif", 8));
    // Its places are given at the program's default font, not at its own.
    const ui::DialogUnits units(QApplication::font());
    // Qt centres a dialog on its owner when it opens.
    setFixedSize(units.Size({200, 108}));

    Ok->setObjectName("Ok");
    Ok->setGeometry(units.Place({40, 78, 75, 25}));
    Ok->setToolTip("Apply the selected option");
    Ok->setDefault(true);
    Cancel->setObjectName("Cancel");
    Cancel->setGeometry(units.Place({120, 78, 75, 25}));
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(units.Place({8, 8, 185, 57}));
    CheckBox->setObjectName("CheckBox");
    CheckBox->setGeometry(units.Place({8, 24, 169, 17}));
    // Wider when the font the dialog gets needs more room for the caption, and the group and
    // the dialog with it.
    CheckBox->resize(std::max(CheckBox->width(), CheckBox->sizeHint().width()), CheckBox->height());
    GroupBox1->resize(std::max(GroupBox1->width(), CheckBox->geometry().right() + 1),
                      GroupBox1->height());
    setFixedWidth(std::max(width(), GroupBox1->geometry().right() + 1));

    connect(Ok, &QPushButton::clicked, this, &TAutoSecF::OkClick);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAutoSecF::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TAutoSecF::FormShow() {
    CheckBox->setChecked(AutoSecureEnabled());
}

void TAutoSecF::OkClick() {
    SetAutoSecure(CheckBox->isChecked());
    accept();
}

} // namespace zuv::devlib

#include "TAutoSecF.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "AutoSecurity.h"

namespace zuv::devlib {

TAutoSecF::TAutoSecF(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Ok(new QPushButton(tr("OK"), this)), Cancel(new QPushButton(tr("Cancel"), this)),
      GroupBox1(new QGroupBox(tr("Option"), this)),
      CheckBox(new QCheckBox(tr("Auto Secure After Program"), GroupBox1)) {
    setObjectName("AutoSecF");
    setWindowTitle("Auto Secure ");
    setFont(QFont("MS Sans Serif", 8));
    // Qt centres a dialog on its owner when it opens.
    setFixedSize(200, 108);

    Ok->setObjectName("Ok");
    Ok->setGeometry(40, 78, 75, 25);
    Ok->setToolTip("Apply the selected option");
    Ok->setDefault(true);
    Cancel->setObjectName("Cancel");
    Cancel->setGeometry(120, 78, 75, 25);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 8, 185, 57);
    CheckBox->setObjectName("CheckBox");
    CheckBox->setGeometry(8, 24, 169, 17);
    // Wider when the font the dialog gets needs more room for the caption.
    CheckBox->resize(std::max(CheckBox->width(), CheckBox->sizeHint().width()), CheckBox->height());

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

#include "ui/devselect/TDevNoteForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

#include "framework/globals/Globals.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/TFocusMark.h"

namespace zuv::ui {

TDevNoteForm::TDevNoteForm(QWidget* owner)
    : QWidget(owner, Qt::Window), devNote_(new QTextEdit(this)), showNote_(new QCheckBox(this)),
      bitBtn1_(new QPushButton(this)) {
    setObjectName(QStringLiteral("DevNoteForm"));
    setWindowTitle(QStringLiteral("Device Notes"));
    SizeInFont(*this, {404, 389});

    devNote_->setObjectName(QStringLiteral("DevNote"));
    devNote_->setReadOnly(true);
    // Read-only, the notes show no caret that would tell they hold the keyboard.
    new TFocusMark(*devNote_);
    showNote_->setObjectName(QStringLiteral("ShowNote"));
    showNote_->setText(QStringLiteral("Automatically show this form selecting a device"));
    connect(showNote_, &QCheckBox::clicked, this, &TDevNoteForm::ShowNoteClick);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setText(QStringLiteral("Close"));
    connect(bitBtn1_, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QGridLayout(this);
    layout->addWidget(devNote_, 0, 0, 1, 2);
    layout->addWidget(showNote_, 1, 0, Qt::AlignLeft);
    layout->addWidget(bitBtn1_, 1, 1, Qt::AlignRight);
    layout->setRowStretch(0, 1);
}

// Minimising and restoring the window send spontaneous events; only a real showing or closing
// counts.
void TDevNoteForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        showNote_->setChecked(
            Config().ReadBool(setting::PrefsShowNote.Section, setting::PrefsShowNote.Key));
        if (!RestoreFormPlacement(*this))
            CentreOverOpener(*this);
    }
    QWidget::showEvent(event);
}

void TDevNoteForm::hideEvent(QHideEvent* event) {
    // The forms outlive the store: once shut-down freed it, nothing is asked or kept.
    if (ZUVConfig && !event->spontaneous()) {
        if (!ZUVConfig->ReadBool(setting::PrefsShowNote.Section, setting::PrefsShowNote.Key))
            platform::ShowMessageBox("You can view Device Notes from the main menu by clicking on "
                                     "\"Help->Device Notes\".",
                                     "FYI: Device Notes", platform::MsgButtons::Ok,
                                     platform::MsgIcon::Information);
        SaveFormPlacement(*this);
    }
    QWidget::hideEvent(event);
}

void TDevNoteForm::resizeEvent(QResizeEvent* event) {
    StorePlacement();
    QWidget::resizeEvent(event);
}

void TDevNoteForm::mousePressEvent(QMouseEvent* event) {
    StorePlacement();
    QWidget::mousePressEvent(event);
}

// Close is the window's one button: Esc and Enter press it, as in a dialog.
void TDevNoteForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        bitBtn1_->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TDevNoteForm::ShowNoteClick() {
    Config().WriteBool(setting::PrefsShowNote.Section, setting::PrefsShowNote.Key,
                       showNote_->isChecked());
}

void TDevNoteForm::StorePlacement() {
    // Placement is kept only for a window on the screen; sizing before the first showing is
    // the form's own layout, not the user's.
    if (isVisible())
        SaveFormPlacement(*this);
}

} // namespace zuv::ui

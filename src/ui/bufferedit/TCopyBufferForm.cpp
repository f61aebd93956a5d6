/*
 * Builds the Copy Block dialog: a source range, a destination address, and Overwrite or Insert,
 * with Overwrite preset and Insert disabled. An event filter on the three address fields turns
 * focus moves between controls into enter and exit checks. Entering the start or end field records
 * its value. Leaving the end field clamps it to the buffer end. Leaving the start or end field
 * keeps start no greater than end through a Yes/No prompt. Leaving the destination field clamps it
 * so the block fits before the buffer end. OK and Cancel only accept or reject.
 */
#include "ui/bufferedit/TCopyBufferForm.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "framework/text/HexText.h"
#include "platform/MessageBox.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

QGroupBox* AddGroup(QWidget* parent, const char* name, const QString& title, const QRect& place) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    PlaceInFont(*group, place);
    return group;
}

QRadioButton* AddRadio(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    PlaceInFont(*radio, place);
    return radio;
}

// Focus moving between the dialog's own controls: not the window losing or regaining the
// activation, as it does while a message box is open.
bool MovedWithinForm(const QEvent* event) {
    // Opening the prompt deactivates the dialog, which sends the field a FocusOut with the
    // activation reason. Filtering that out keeps the exit check from running again while the
    // prompt is up.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TCopyBufferForm::TCopyBufferForm(QWidget* owner)
    : QDialog(owner), sourceBox_(AddGroup(this, "SourceBox", "Source", {8, 8, 238, 78})),
      destBox_(AddGroup(this, "DestBox", "Destination", {8, 92, 238, 98})),
      startAddress_(AddHexEdit(sourceBox_, "StartAddress", "DDDDDDDD", {140, 20, 88, 21})),
      endAddress_(AddHexEdit(sourceBox_, "EndAddress", "00000000", {140, 48, 88, 21})),
      destAddress_(AddHexEdit(destBox_, "DestAddress", "00000000", {140, 20, 88, 21})),
      overwrite_(AddRadio(destBox_, "Overwrite", "Overwrite", {12, 48, 120, 18})),
      insert_(AddRadio(destBox_, "Insert", "Insert", {12, 70, 120, 18})),
      okBtn_(AddButton(this, "OKBtn", QStringLiteral("OK"), {256, 16, 75, 25})),
      cancelBtn_(AddButton(this, "CancelBtn", QStringLiteral("Cancel"), {256, 48, 75, 25})) {
    setObjectName(QStringLiteral("CopyBufferForm"));
    setWindowTitle(QStringLiteral("Copy Block"));
    FixSizeInFont(*this, {340, 198});
    AddLabel(sourceBox_, "Label1", QStringLiteral("Start Address:"), {12, 22, 124, 17});
    AddLabel(sourceBox_, "Label2", QStringLiteral("End Address:"), {12, 50, 124, 17});
    AddLabel(destBox_, "Label5", QStringLiteral("Destination Address"), {12, 22, 124, 17});
    overwrite_->setChecked(true);
    insert_->setEnabled(false);
    for (THexEdit* field : {startAddress_, endAddress_, destAddress_})
        field->installEventFilter(this);
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopyBufferForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TCopyBufferForm::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

bool TCopyBufferForm::eventFilter(QObject* watched, QEvent* event) {
    const bool entered = event->type() == QEvent::FocusIn;
    const bool left = event->type() == QEvent::FocusOut;
    // The destination field has no enter step, because no previous destination value is ever
    // restored.
    if ((entered || left) && MovedWithinForm(event)) {
        if (watched == startAddress_)
            entered ? StartAddressEnter() : StartAddressExit();
        else if (watched == endAddress_)
            entered ? EndAddressEnter() : EndAddressExit();
        else if (watched == destAddress_ && left)
            DestAddressExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TCopyBufferForm::FormShow() {
    if (!RestoreFormPlacement(*this))
        CentreOverOpener(*this);
    // The field that takes focus when the dialog opens gets its FocusIn with the activation
    // reason, which the filter ignores. The previous values are therefore taken here.
    previousStart_ = startAddress_->GetValue();
    previousEnd_ = endAddress_->GetValue();
}

void TCopyBufferForm::FormHide() {
    SaveFormPlacement(*this);
}

void TCopyBufferForm::StartAddressEnter() {
    previousStart_ = startAddress_->GetValue();
}

void TCopyBufferForm::EndAddressEnter() {
    previousEnd_ = endAddress_->GetValue();
}

void TCopyBufferForm::StartAddressExit() {
    if (startAddress_->GetValue() > endAddress_->GetValue())
        AskAboutStart();
}

void TCopyBufferForm::EndAddressExit() {
    // The end is clamped first, so the start is compared against the clamped end.
    if (endAddress_->GetValue() > BufferEnd())
        endAddress_->SetValue(BufferEnd());
    if (startAddress_->GetValue() > endAddress_->GetValue())
        AskAboutStart();
}

void TCopyBufferForm::DestAddressExit() {
    // Both ends are inclusive, so length is one less than the byte count. For start 0x10, end 0x1F
    // and buffer end 0xFF, length is 0x0F and the destination is held at or below 0xF0, so the
    // copy ends at 0xFF.
    const uint32_t length = endAddress_->GetValue() - startAddress_->GetValue();
    if (destAddress_->GetValue() > BufferEnd() - length)
        destAddress_->SetValue(BufferEnd() - length);
}

void TCopyBufferForm::AskAboutStart() {
    const std::string text =
        "Start address cannot be greater than End address\nWould you like to set the End "
        "address to match? \n(If you choose\nNO, the new Start address value will be "
        "discarded, and Start address\nwill be set to the previous value of 0x" +
        HexText8(previousStart_) + ")";
    const int answer = platform::ShowMessageBox(
        text, "Invalid Start Address", platform::MsgButtons::YesNo, platform::MsgIcon::Error);
    // Yes makes a one-byte range at the new start. No puts back the start recorded when the field
    // was entered or the dialog shown.
    if (answer == platform::IdYes)
        endAddress_->SetValue(startAddress_->GetValue());
    else
        startAddress_->SetValue(previousStart_);
}

uint32_t TCopyBufferForm::BufferEnd() const {
    // When bufferEnd_ is empty, the whole 32-bit range is the limit, so end and destination are
    // clamped against UINT32_MAX.
    return bufferEnd_ ? bufferEnd_() : UINT32_MAX;
}

} // namespace zuv::ui

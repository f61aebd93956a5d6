/*
 * Owns the long-lived dialogs through unique_ptrs made in the constructor, and wires the two that
 * need outside pieces: the Preferences form gets the string prompt, and the copy form gets the
 * buffer-end source. Each run call presets the address fields when a range is given, runs the
 * dialog modally with exec and, on acceptance, reads its controls into a result; a cancelled
 * dialog gives nullopt or false. Searching is split in two: RunSearchDialog only reports
 * acceptance, while SearchRequest and SetSearchStart read and move the search form's fields
 * afterwards.
 */
#include "ui/dialogs/TDialogForms.h"

#include "ui/bufferedit/TBufferSearchForm.h"
#include "ui/bufferedit/TCopyBufferForm.h"
#include "ui/bufferedit/TFillForm.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/dialogs/TSerializeForm.h"
#include "ui/dialogs/TSplitsForm.h"
#include "ui/dialogs/TStringInputForm.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

void Preset(THexEdit& start, THexEdit& end, std::optional<TAddressRange> range) {
    // Without a range the fields keep what the last run left, so a dialog reopens on its previous
    // addresses.
    if (!range)
        return;
    start.SetValue(range->Start);
    end.SetValue(range->End);
}

} // namespace

TDialogForms::TDialogForms(std::function<uint32_t()> bufferEnd)
    : fill_(std::make_unique<TFillForm>()), splits_(std::make_unique<TSplitsForm>()),
      serialize_(std::make_unique<TSerializeForm>()), config_(std::make_unique<TConfigForm>()),
      stringInput_(std::make_unique<TStringInputForm>()),
      bufferSearch_(std::make_unique<TBufferSearchForm>()),
      copyBuffer_(std::make_unique<TCopyBufferForm>()) {
    // The pointer is not owned; both forms belong to this object.
    config_->SetStringInput(stringInput_.get());
    copyBuffer_->SetBufferEndSource(std::move(bufferEnd));
}

TDialogForms::~TDialogForms() = default;

std::optional<TSplitCounts> TDialogForms::ChooseSplits(const TDevGeometry& geometry) {
    // The geometry is lent only for the time exec runs and cleared afterwards, so the form holds
    // no pointer to the caller's object.
    splits_->SetGeometry(&geometry);
    const bool accepted = splits_->exec() == QDialog::Accepted;
    splits_->SetGeometry(nullptr);
    if (!accepted)
        return std::nullopt;
    return TSplitCounts{splits_->Splits(), splits_->SelectedSplit(), splits_->Sets(),
                        splits_->SelectedSet()};
}

std::optional<TBufferEditForm::TFill>
TDialogForms::RunFillDialog(std::optional<TAddressRange> preset) {
    Preset(*fill_->FromPointer(), *fill_->ToPointer(), preset);
    if (fill_->exec() != QDialog::Accepted)
        return std::nullopt;
    // The pattern is copied as the byte range [Pattern, Pattern + PatternLength); the addresses
    // are read back after any edits in the dialog.
    return TBufferEditForm::TFill{
        {fill_->FromPointer()->GetValue(), fill_->ToPointer()->GetValue()},
        {fill_->Pattern(), fill_->Pattern() + fill_->PatternLength()}};
}

bool TDialogForms::RunSearchDialog(std::optional<TAddressRange> preset) {
    Preset(*bufferSearch_->StartAddress(), *bufferSearch_->EndAddress(), preset);
    return bufferSearch_->exec() == QDialog::Accepted;
}

TBufferEditForm::TSearch TDialogForms::SearchRequest() const {
    return {{bufferSearch_->StartAddress()->GetValue(), bufferSearch_->EndAddress()->GetValue()},
            {bufferSearch_->Data(), bufferSearch_->Data() + bufferSearch_->DataLength()}};
}

void TDialogForms::SetSearchStart(uint32_t start) {
    bufferSearch_->StartAddress()->SetValue(start);
}

std::optional<TBufferEditForm::TCopy>
TDialogForms::RunCopyDialog(std::optional<TAddressRange> preset) {
    Preset(*copyBuffer_->StartAddress(), *copyBuffer_->EndAddress(), preset);
    if (copyBuffer_->exec() != QDialog::Accepted)
        return std::nullopt;
    return TBufferEditForm::TCopy{
        {copyBuffer_->StartAddress()->GetValue(), copyBuffer_->EndAddress()->GetValue()},
        copyBuffer_->DestAddress()->GetValue()};
}

} // namespace zuv::ui

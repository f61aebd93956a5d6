/*
 * Builds the search dialog and turns the text in its search box into bytes the dialog holds. When
 * shown, it restores its saved place or centres over its opener, then fills the box with the last
 * accepted search text from the configuration. When hidden, it saves its place. OK parses the text
 * into the fixed data_ array and accepts only when parsing succeeds with at least one byte;
 * otherwise a warning is shown and the dialog stays open.
 */
#include "ui/bufferedit/TBufferSearchForm.h"

#include <QLineEdit>
#include <QPushButton>

#include "framework/globals/Globals.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/HexText.h"
#include "platform/MessageBox.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

TBufferSearchForm::TBufferSearchForm(QWidget* owner)
    : QDialog(owner),
      startAddress_(AddHexEdit(this, "StartAddress", "00000000", {126, 12, 88, 21})),
      endAddress_(AddHexEdit(this, "EndAddress", "00000000", {126, 40, 88, 21})),
      searchBox_(new QLineEdit(this)),
      okBtn_(AddButton(this, "OKBtn", QStringLiteral("OK"), {62, 182, 75, 25})),
      cancelBtn_(AddButton(this, "CancelBtn", QStringLiteral("Cancel"), {158, 182, 75, 25})) {
    setObjectName(QStringLiteral("BufferSearchForm"));
    setWindowTitle(QStringLiteral("Enter Search target"));
    SizeInFont(*this, {296, 218});
    AddLabel(this, "Label1", QStringLiteral("Starting Address"), {12, 14, 110, 17});
    AddLabel(this, "Label2", QStringLiteral("Ending Address"), {12, 42, 110, 17});
    AddLabel(this, "Label3", QStringLiteral("Search for:"), {12, 72, 110, 17});
    searchBox_->setObjectName(QStringLiteral("SearchBox"));
    PlaceInFont(*searchBox_, {126, 70, 154, 21});
    AddNotationExamples(this, {12, 98, 268, 78});
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &TBufferSearchForm::OKBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void TBufferSearchForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TBufferSearchForm::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

void TBufferSearchForm::FormShow() {
    if (!RestoreFormPlacement(*this))
        CentreOverOpener(*this);
    // The box opens with the text of the last accepted search, so repeating a search needs only
    // OK.
    searchBox_->setText(QString::fromStdString(
        Config().ReadString(setting::RecentSearchString.Section, setting::RecentSearchString.Key)));
    searchBox_->setFocus();
}

void TBufferSearchForm::FormHide() {
    SaveFormPlacement(*this);
}

void TBufferSearchForm::OKBtnClick() {
    const std::string text = searchBox_->text().toStdString();
    size_t length = data_.size();
    // length goes in as the room in data_ (DataRoom, 200 bytes) and is used afterwards as the
    // count of bytes parsed. An empty result is refused as well as a parse failure.
    if (!ParseHexData(data_.data(), length, text) || length == 0) {
        platform::ShowMessageBox(
            "The search string you entered could not be translated into valid search data.",
            "Invalid search data", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        // Only the result is set here; nothing calls accept or reject, so the dialog stays open
        // for the text to be corrected.
        setResult(0);
        return;
    }
    // dataLength_ is set only here, so after a refused OK it keeps its earlier value.
    dataLength_ = static_cast<uint32_t>(length);
    // The text is stored only when it parsed, so the next FormShow never offers text that failed.
    Config().WriteString(setting::RecentSearchString.Section, setting::RecentSearchString.Key,
                         text);
    accept();
}

} // namespace zuv::ui

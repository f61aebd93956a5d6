/*
 * Runs the Fill dialog. The form is built once; each time it is shown, the pattern box is filled
 * with the most recent fill text, and on hide its placement is saved. OK stores the typed text and
 * turns it into bytes with ParsePattern. On success the bytes go into pattern_ and the dialog
 * accepts; an empty or oversized result rejects instead. A caller should therefore read Pattern()
 * and PatternLength() only after an accepted close.
 */
#include "ui/bufferedit/TFillForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <string>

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

namespace {

constexpr char Quote = '\'';

// Strips leading and trailing characters up to and including the space, which takes tabs and other
// control characters as well.
std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Unlike the search text, a character that starts no digit pair is skipped alone.
std::vector<uint8_t> ScanPattern(std::string_view text) {
    std::vector<uint8_t> bytes;
    bool quoted = false;
    size_t i = 0;
    // The loop needs two characters left, so the last character is only ever read as the second of
    // a pair. For 'AB' the opening quote turns quoting on, A and B give one byte each, and the
    // closing quote is left unread: two bytes.
    while (i + 1 < text.size()) {
        const std::string_view pair = text.substr(i, 2);
        // Two quotes in a row give one quote byte, inside or outside quoted text, and leave the
        // quoting as it was.
        if (pair[0] == Quote && pair[1] == Quote) {
            bytes.push_back(Quote);
            i += 2;
        } else if (pair[0] == Quote) {
            quoted = !quoted;
            i += 1;
        } else if (quoted) {
            bytes.push_back(static_cast<uint8_t>(pair[0]));
            i += 1;
        } else if (IsHexText(pair)) {
            bytes.push_back(static_cast<uint8_t>(HexToInt(pair)));
            i += 2;
        } else {
            i += 1;
        }
    }
    return bytes;
}

void ShowPatternTooLong(size_t length) {
    platform::ShowMessageBox(
        "A fill pattern holds at most " + std::to_string(TFillForm::PatternRoom) +
            " bytes; this fill text gives " + std::to_string(length) +
            " bytes.\nNothing was filled.",
        "Fill data error", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

} // namespace

TFillForm::TFillForm(QWidget* owner)
    : QDialog(owner), fromPointer_(AddHexEdit(this, "FromPointer", "00000000", {56, 12, 88, 21})),
      toPointer_(AddHexEdit(this, "ToPointer", "", {196, 12, 88, 21})),
      fillDataBox_(new QLineEdit(this)),
      okButton_(AddButton(this, "OKButton", QStringLiteral("OK"), {62, 160, 75, 25})),
      cancelButton_(AddButton(this, "CancelButton", QStringLiteral("Cancel"), {158, 160, 75, 25})) {
    setObjectName(QStringLiteral("FillForm"));
    setWindowTitle(QStringLiteral("Fill"));
    FixSizeInFont(*this, {296, 196});
    AddLabel(this, "Label1", QStringLiteral("From"), {12, 14, 40, 17});
    AddLabel(this, "Label2", QStringLiteral("To"), {160, 14, 32, 17});
    AddLabel(this, "Label3", QStringLiteral("Fill with"), {12, 46, 60, 17});
    toPointer_->SetValue(56);
    fillDataBox_->setObjectName(QStringLiteral("FillDataBox"));
    PlaceInFont(*fillDataBox_, {76, 44, 204, 21});
    AddNotationExamples(this, {12, 74, 268, 78});
    // As the default button, OK also runs OKButtonClick when Enter is pressed in the pattern box.
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &TFillForm::OKButtonClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFillForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFillForm::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

void TFillForm::FormShow() {
    if (!RestoreFormPlacement(*this))
        CentreOnScreen(*this);
    fillDataBox_->setText(QString::fromStdString(
        Config().ReadString(setting::RecentFillString.Section, setting::RecentFillString.Key)));
}

void TFillForm::FormHide() {
    SaveFormPlacement(*this);
}

std::vector<uint8_t> TFillForm::ParsePattern(std::string_view text) {
    // An empty text goes to ScanPattern and comes back empty. A single character is handled here
    // because ScanPattern never reads a lone character: one hex digit gives one byte, a lone quote
    // gives nothing, and anything else is reported.
    text = TrimBlanks(text);
    if (text.size() != 1)
        return ScanPattern(text);
    if (text[0] == Quote)
        return {};
    if (!IsHexText(text)) {
        platform::ShowMessageBox("An Invalid HEX digit was found.\nBe sure to surround string "
                                 "data in single quotes (i.e. 'string')",
                                 "Hex data error", platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
        return {};
    }
    return {static_cast<uint8_t>(HexToInt(text))};
}

void TFillForm::OKButtonClick() {
    const std::string text = fillDataBox_->text().toStdString();
    // Kept as typed, also when it gives no pattern.
    Config().WriteString(setting::RecentFillString.Section, setting::RecentFillString.Key, text);
    const std::vector<uint8_t> bytes = ParsePattern(text);
    // pattern_ holds PatternRoom (52) bytes; 53 or more are reported here and then rejected below.
    if (bytes.size() > pattern_.size())
        ShowPatternTooLong(bytes.size());
    if (bytes.empty() || bytes.size() > pattern_.size()) {
        reject();
        return;
    }
    // Only the first patternLength_ bytes are set by this fill; later bytes of pattern_ keep what
    // an earlier fill left.
    std::copy(bytes.begin(), bytes.end(), pattern_.begin());
    patternLength_ = static_cast<int32_t>(bytes.size());
    accept();
}

} // namespace zuv::ui

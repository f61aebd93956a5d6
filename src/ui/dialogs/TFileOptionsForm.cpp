/*
 * Builds the part the load and save forms share and runs their file dialog. The constructor lays
 * out two rows of hex fields, OK and Cancel, and a non-native QFileDialog owned by the form.
 * RunFileDialog fills that dialog's filters from the file-type list and preselects the file and
 * type stored as "name","type" under a recent-file setting. On acceptance it keeps the chosen name
 * and the 1-based filter index, which TypeAt turns back into a file type. A subclass then sets the
 * fields and execs the form itself; the form's placement is restored when shown and saved when
 * hidden.
 */
#include "ui/dialogs/TFileOptionsForm.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>

#include "framework/globals/Globals.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/libraries/TNFileType.h"
#include "framework/log/TLog.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/CommaText.h"
#include "platform/MessageBox.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

constexpr int FieldWidth = 80;
constexpr int RowHeight = 21;
constexpr int FirstRowTop = 12;
// Rows start 32 apart: the file row at 12, the buffer row at 44, and the buttons at 76 unless a
// subclass places them lower.
constexpr int RowStep = 32;
// The buttons are centred on half this width: OK spans 56..131 and Cancel 141..216, either side of
// 136.
constexpr int FormWidth = 272;

// Qt separates a filter's patterns by blanks.
QString FilterPatterns(QString patterns) {
    // For example "*.a;*.b" becomes "*.a *.b".
    return patterns.replace(u';', u' ');
}

// The description without the patterns in parentheses that the type name carries.
QString FilterDescription(QString text) {
    // "Name(*.a;*.b)" has its last '(' at 4 and becomes "Name"; a text that starts with '(' or
    // lacks the closing ')' is only trimmed.
    const qsizetype open = text.lastIndexOf(u'(');
    if (open > 0 && text.endsWith(u')'))
        text.truncate(open);
    return text.trimmed();
}

// Qt's file list hides the files that the chosen type does not match, and keeps them hidden in
// every folder it has read but does not show when the type changes; the open dialog then
// takes a full path typed to such a file for one that does not exist and keeps Open disabled
// for good. Files of other types are shown greyed instead, so that every file the list has
// read stays known.
void KeepTypedPathsOpenable(QFileDialog& dialog) {
    // Without a QFileSystemModel among the dialog's children nothing is changed.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilterDisables(true);
}

} // namespace

TFileOptionsForm::TFileOptionsForm(QWidget* owner, const QString& name, const QString& caption,
                                   TDialogKind kind, const QString& dialogName)
    : QDialog(owner), fileDialog_(new QFileDialog(this)) {
    setObjectName(name);
    setWindowTitle(caption);
    // Each row returns its start field and hands the end field back through its last argument.
    fileStart_ =
        AddRangeRow("FileStart", "FileEnd", QStringLiteral("File"), FirstRowTop, &fileEnd_);
    bufferStart_ = AddRangeRow("BufferStart", "BufferEnd", QStringLiteral("Buffer"),
                               FirstRowTop + RowStep, &bufferEnd_);

    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    // With the rows ending at 76 the form is fixed at 272 by 113 (76 + 25 + 12); a subclass may
    // call PlaceButtons again lower down.
    PlaceButtons(FirstRowTop + 2 * RowStep);

    fileDialog_->setObjectName(dialogName);
    if (kind == TDialogKind::Open) {
        fileDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        fileDialog_->setFileMode(QFileDialog::ExistingFile);
    } else {
        fileDialog_->setAcceptMode(QFileDialog::AcceptSave);
        fileDialog_->setFileMode(QFileDialog::AnyFile);
    }
    // The same dialog on every desktop, and one that tests can drive.
    fileDialog_->setOption(QFileDialog::DontUseNativeDialog);
    // Only the open dialog needs the greyed files, since in AnyFile mode a typed name need not
    // exist.
    if (kind == TDialogKind::Open)
        KeepTypedPathsOpenable(*fileDialog_);
}

// An empty answer from FileNameRefusal means the name is taken; on a refusal the stored file name
// is left as it was.
bool TFileOptionsForm::TakeFileName(const std::string& fileName) {
    const std::string refusal = TNFileType::FileNameRefusal(fileName);
    if (!refusal.empty()) {
        ProgramLog().Add(ClassName() + ": " + refusal, LogWarning);
        platform::ShowMessageBox(refusal, "File name too long", platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
        return false;
    }
    SetFileName(fileName);
    return true;
}

// The columns run caption 12..56, start field 60..140, "To" 150..174 and end field 178..258,
// inside the 272-wide form; both fields start at 0.
THexEdit* TFileOptionsForm::AddRangeRow(const char* startName, const char* endName,
                                        const QString& caption, int top, THexEdit** end) {
    auto* label = new QLabel(caption, this);
    PlaceInFont(*label, {12, top + 3, 44, 16});
    auto* to = new QLabel(QStringLiteral("To"), this);
    PlaceInFont(*to, {150, top + 3, 24, 16});

    auto* start = new THexEdit(this);
    start->setObjectName(QString::fromLatin1(startName));
    PlaceInFont(*start, {60, top, FieldWidth, RowHeight});
    start->SetValue(0);
    *end = new THexEdit(this);
    (*end)->setObjectName(QString::fromLatin1(endName));
    PlaceInFont(**end, {178, top, FieldWidth, RowHeight});
    (*end)->SetValue(0);
    return start;
}

void TFileOptionsForm::PlaceButtons(int top) {
    PlaceInFont(*okBtn_, {FormWidth / 2 - 80, top, 75, 25});
    PlaceInFont(*cancelBtn_, {FormWidth / 2 + 5, top, 75, 25});
    FixSizeInFont(*this, {FormWidth, top + 25 + 12});
}

void TFileOptionsForm::SetFields(uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
                                 uint32_t bufferEnd) {
    fileStart_->SetValue(fileStart);
    fileEnd_->SetValue(fileEnd);
    bufferStart_->SetValue(bufferStart);
    bufferEnd_->SetValue(bufferEnd);
}

// Parts are taken in pairs, description then patterns, so
// "Bin(*.bin)|*.bin|Hex(*.hex;*.h86)|*.hex;*.h86" gives "Bin (*.bin)" and "Hex (*.hex *.h86)"; a
// last part without a partner is dropped, and an empty text gives no filters.
QStringList TFileOptionsForm::NameFilters(const std::string& joinedFilter) {
    const QStringList parts = QString::fromStdString(joinedFilter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << FilterDescription(parts[i]) + " (" + FilterPatterns(parts[i + 1]) + ")";
    return filters;
}

std::string TFileOptionsForm::ClassName() const {
    // metaObject() reports the most derived class, so a load form logs as TLoadFileForm rather
    // than TFileOptionsForm.
    return QString::fromLatin1(metaObject()->className())
        .section(QStringLiteral("::"), -1)
        .toStdString();
}

// A file a"b.hex of type Hex gives "a""b.hex","Hex".
std::string TFileOptionsForm::RecentValue(const std::string& fileName,
                                          const std::string& typeName) {
    const auto quoted = [](const std::string& text) {
        std::string item = "\"";
        for (const char c : text)
            item += c == '"' ? std::string("\"\"") : std::string(1, c);
        return item + "\"";
    };
    return quoted(fileName) + "," + quoted(typeName);
}

TNFileType* TFileOptionsForm::TypeAt(int filterIndex) {
    // Index 1 is the first type, Item(0); 0, which RunFileDialog sets when the chosen filter is
    // not in the list, gives null, as do negatives.
    if (filterIndex <= 0)
        return nullptr;
    return FileTypes().Item(filterIndex - 1);
}

void TFileOptionsForm::PresetFileDialog(const SettingName& recent) {
    const std::string value = Config().ReadString(recent.Section, recent.Key);
    ProgramLog().Add(ClassName() + ": " + recent.Section + "." + recent.Key + "=" + value,
                     LogDebug);
    // An empty or one-item value leaves filterIndex_ as the caller set it, so the first filter
    // stays selected.
    if (value.empty())
        return;
    const std::vector<std::string> items = SplitCommaText(value);
    if (items.size() < 2)
        return;
    fileDialog_->selectFile(QString::fromStdString(items[0]));
    filterIndex_ = FileTypes().FilterIndex(items[1]);
}

bool TFileOptionsForm::RunFileDialog(const SettingName& recent) {
    const QStringList filters = NameFilters(FileTypes().GetFilterString());
    fileDialog_->setNameFilters(filters);
    // Reset before the preset so a missing setting selects the first type rather than one left
    // from an earlier run.
    filterIndex_ = 1;
    PresetFileDialog(recent);
    // An index from FilterIndex outside the list selects no filter and leaves the dialog's own
    // choice.
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
        fileDialog_->selectNameFilter(filters[filterIndex_ - 1]);
    if (fileDialog_->exec() != QDialog::Accepted || fileDialog_->selectedFiles().isEmpty())
        return false;
    // A filter not found answers -1, so the index becomes 0 and TypeAt gives null.
    filterIndex_ = static_cast<int>(filters.indexOf(fileDialog_->selectedNameFilter())) + 1;
    fileName_ = fileDialog_->selectedFiles().constFirst().toStdString();
    return true;
}

std::string TFileOptionsForm::FailureReason(const TNFileType& type) {
    const std::string reason = type.GetErrorString();
    return reason.empty() ? "No reason given" : reason;
}

bool TFileOptionsForm::SuccessDialogSuppressed() {
    return Config().ReadBool(setting::FileSuppressSuccessDialog.Section,
                             setting::FileSuppressSuccessDialog.Key);
}

void TFileOptionsForm::showEvent(QShowEvent* event) {
    // PlaceFirst is virtual, so each subclass chooses where a form with no stored placement opens.
    if (!RestoreFormPlacement(*this))
        PlaceFirst();
    QDialog::showEvent(event);
}

void TFileOptionsForm::PlaceFirst() {
    CentreOverOpener(*this);
}

void TFileOptionsForm::hideEvent(QHideEvent* event) {
    // Saved on every hide, so the next show can open where this one closed.
    SaveFormPlacement(*this);
    QDialog::hideEvent(event);
}

} // namespace zuv::ui

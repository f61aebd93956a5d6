/*
 * Loads a file into the edit buffer through a file type. LoadWithDialog, LoadWithOptions, Reload
 * and LoadDroppedFile each name the file through TakeFileName and set the four range fields.
 * Unless a reload skips it, the form is then exec'd before ClearAndLoad runs. ClearAndLoad holds
 * the buffer's automatic checksum off, keeps a TBufferLoad in load_ over the field values and the
 * optional clear value, and calls LoadWithType. LoadWithType runs the load under a busy cursor,
 * records the file as recent whether or not it loaded, and reports the outcome. A failed load
 * gives the buffer back through UndoLoad, and RangeChanged keeps the buffer range as long as the
 * file range while the fields are edited.
 */
#include "ui/dialogs/TLoadFileForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/libraries/TLibraryLogTap.h"
#include "framework/libraries/TNFileType.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/recent/TMRUFileList.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/HexText.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "ui/dialogs/TStringListChoice.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/TBusyCursor.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// The third row, 12 + 2 × 32 = 76 in the base form's spacing, where the base put the buttons; they
// move down to 108.
constexpr int ClearBufferTop = 76;
constexpr int ChoiceWidth = 175;

// The buffer's automatic checksum held off for the lifetime of the object; put back as it was
// at the end, which recomputes it once over what was loaded.
class ChecksumHold {
public:
    // The flag is read before it is turned off, so the destructor restores whatever it was, on or
    // off.
    ChecksumHold() : buffer_(EditBuffer()), wasOn_(buffer_.AutoChecksum()) {
        buffer_.SetAutoChecksum(false);
    }
    // A checksum that fails is logged: nothing may leave a destructor.
    ~ChecksumHold() {
        Guarded(LoggedAs("Buffer checksum"), [this] { buffer_.SetAutoChecksum(wasOn_); });
    }
    ChecksumHold(const ChecksumHold&) = delete;
    ChecksumHold& operator=(const ChecksumHold&) = delete;

private:
    TVirtBuffer& buffer_;
    bool wasOn_;
};

// Bytes of the file that the buffer could not take, or an empty text when there were none.
std::string DroppedText(const TVirtBuffer& buffer) {
    const TVirtBuffer::TWriteTally& dropped = buffer.Dropped();
    // A zero count gives the empty text that ReportLoaded takes as nothing dropped.
    if (dropped.Count == 0)
        return {};
    return std::to_string(dropped.Count) + " bytes of the file lie outside the buffer range " +
           HexText8(buffer.WritableFirst()) + ".." + HexText8(buffer.WritableLast()) +
           " and were not loaded (buffer addresses " + HexText8(dropped.First) + ".." +
           HexText8(dropped.Last) + ").";
}

} // namespace

TLoadFileForm::TLoadFileForm(QWidget* owner)
    : TFileOptionsForm(owner, QStringLiteral("LoadFileForm"), QStringLiteral("Load File - options"),
                       TDialogKind::Open, QStringLiteral("OpenDialog1")),
      clearBuffer_(new QCheckBox(QStringLiteral("Clear buffer before loading"), this)) {
    clearBuffer_->setObjectName(QStringLiteral("ClearBuffer"));
    PlaceInFont(*clearBuffer_, {60, ClearBufferTop, 200, 20});
    // Ticked by default, so a load clears its buffer range unless the box is unticked.
    clearBuffer_->setChecked(true);
    // The form becomes 272 by 145 (108 + 25 + 12).
    PlaceButtons(ClearBufferTop + 32);
    // Below the ranges and above the buttons for Tab too.
    QWidget::setTabOrder(BufferEnd(), clearBuffer_);

    connect(FileStart(), &THexEdit::textChanged, this, [this] { RangeChanged(false); });
    connect(FileEnd(), &THexEdit::textChanged, this, [this] { RangeChanged(false); });
    connect(BufferStart(), &THexEdit::textChanged, this, [this] { RangeChanged(false); });
    // Editing the buffer end moves the buffer start; editing any other field moves the buffer end.
    connect(BufferEnd(), &THexEdit::textChanged, this, [this] { RangeChanged(true); });
}

bool TLoadFileForm::LoadWithDialog(uint32_t fileStart, uint32_t fileEnd, uint32_t bufferStart,
                                   uint32_t bufferEnd) {
    // RunFileDialog has stored the chosen name and filter index; LoadWithOptions puts that name
    // through the same checks as a name passed in.
    if (!RunFileDialog(setting::RecentLoadFileName))
        return false;
    return LoadWithOptions(FileName(), fileStart, fileEnd, bufferStart, bufferEnd);
}

bool TLoadFileForm::PresentFile(const std::string& fileName, uint32_t fileStart, uint32_t fileEnd,
                                uint32_t bufferStart, uint32_t bufferEnd) {
    // An empty name is refused without a message; TakeFileName shows its own.
    if (fileName.empty() || !TakeFileName(fileName))
        return false;
    if (const std::string refusal = platform::RegularFileRefusal(fileName); !refusal.empty()) {
        // A missing file is refused silently here, unlike in Reload, which reports it and drops
        // the entry.
        if (refusal != platform::MissingFile)
            RefuseFile(fileName, refusal);
        return false;
    }
    SetFields(fileStart, fileEnd, bufferStart, bufferEnd);
    return true;
}

bool TLoadFileForm::LoadWithOptions(const std::string& fileName, uint32_t fileStart,
                                    uint32_t fileEnd, uint32_t bufferStart, uint32_t bufferEnd) {
    // The form is shown only for a file that passed the checks, with its fields holding the ranges
    // given.
    if (!PresentFile(fileName, fileStart, fileEnd, bufferStart, bufferEnd) ||
        exec() != QDialog::Accepted)
        return false;
    // The status line is pushed and popped around the load, so it shows only while loading.
    Status().Push("Loading " + fileName, this);
    // The clear value is the active device's erase byte, used only when the box is ticked.
    const bool loaded = ClearAndLoad(TypeAt(FilterIndex()), EraseByte());
    Status().Pop(this);
    return loaded;
}

bool TLoadFileForm::LoadWithType(TNFileType* type) {
    if (!type)
        return false;
    bool loaded = false;
    // Declared before the load, so the warnings the library logs during it are there for
    // ReportLoaded.
    const TLibraryLogTap warnings;
    {
        TBusyCursor busy;
        // load_ must hold the TBufferLoad that ClearAndLoad emplaced; LoadWithType is called only
        // from there.
        loaded = load_->Run(*type, FileName());
    }
    if (loaded)
        load_.reset(); // kept: nothing more to give back
    // The recent list and the recent load setting are updated on failure too, so a file that
    // failed can be picked again.
    AddToRecentFiles(type->TypeName());
    Config().WriteString(setting::RecentLoadFileName.Section, setting::RecentLoadFileName.Key,
                         RecentValue(FileName(), type->TypeName()));
    if (loaded) {
        // Null until SetRefreshGrids is called, and called only after a successful load.
        if (refreshGrids_)
            refreshGrids_();
        ReportLoaded(warnings);
        return true;
    }
    // Given back before the box, so nothing shows the cleared range meanwhile.
    ReportFailure(FileName(),
                  UndoLoad(load_->LibraryFailed() ? FailureReason(*type) : std::string()));
    return false;
}

void TLoadFileForm::ReportFailure(const std::string& name, const std::string& reason) {
    ProgramLog().Add("Load of file " + name + " failed.  Reason: " + reason, LogWarning);
    platform::ShowMessageBox(reason, "Load Failed");
}

void TLoadFileForm::ReportLoaded(const TLibraryLogTap& warnings) {
    const std::string dropped = DroppedText(EditBuffer());
    // Each note starts on its own line: the dropped-bytes text, then each captured warning, then a
    // count of the rest.
    std::string notes = dropped.empty() ? "" : "\n" + dropped;
    for (const std::string& warning : warnings.Warnings())
        notes += "\n" + warning;
    if (warnings.MoreWarnings() > 0)
        notes +=
            "\n... and " + std::to_string(warnings.MoreWarnings()) + " more warnings in the log.";
    // Without notes the success box may be suppressed by the setting; the box with warnings is
    // always shown.
    if (notes.empty()) {
        ProgramLog().Add("File loaded successfully.", LogGeneral);
        if (!SuccessDialogSuppressed())
            platform::ShowMessageBox("File loaded successfully.", "Success");
        return;
    }
    ProgramLog().Add("File loaded with warnings.", LogWarning);
    // Only the dropped text is logged here; the library's warnings are already in the log.
    if (!dropped.empty())
        ProgramLog().Add(dropped, LogWarning);
    platform::ShowMessageBox("File loaded with warnings:" + notes, "Loaded with warnings",
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

void TLoadFileForm::AddToRecentFiles(const std::string& typeName) {
    // Inserted at 0, the top of the list. The uint32_t values go in as int32_t and Reload casts
    // them back, so on two's-complement targets 0x80000000 is stored as -2147483648 and comes back
    // unchanged.
    RecentFiles().Insert(0, std::make_unique<TMRUFile>(
                                FileName(), typeName, static_cast<int32_t>(FileStart()->GetValue()),
                                static_cast<int32_t>(FileEnd()->GetValue()),
                                static_cast<int32_t>(BufferStart()->GetValue()),
                                static_cast<int32_t>(BufferEnd()->GetValue()),
                                clearBuffer_->isChecked()));
}

bool TLoadFileForm::Reload(const TMRUFile* recent) {
    if (!recent)
        return false;
    // A copy: the load puts a new entry at the top and drops the one given.
    const TMRUFile entry = *recent;
    // The stored type name is looked up again, so a type no longer in the list stops the reload
    // with a box.
    TNFileType* type = FileTypes().Find(entry.Type);
    if (!type) {
        platform::ShowMessageBox("Unable to find file type: " + entry.Type, "File type not found",
                                 platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    }
    if (const std::string refusal = platform::RegularFileRefusal(entry.Name); !refusal.empty()) {
        // A file that is gone leaves the list; one of the wrong kind may be put right.
        if (refusal == platform::MissingFile)
            ForgetRecentFile(recent);
        // RefuseFile is given the copy's name, not the entry just taken off the list.
        RefuseFile(entry.Name, refusal);
        return false;
    }
    clearBuffer_->setChecked(entry.ClearBuffer);
    const auto fileStart = static_cast<uint32_t>(entry.FileStart);
    const auto fileEnd = static_cast<uint32_t>(entry.FileEnd);
    const auto bufferStart = static_cast<uint32_t>(entry.BufferStart);
    const auto bufferEnd = static_cast<uint32_t>(entry.BufferEnd);
    // With the setting off, the form is shown with the stored type preselected; with it on, the
    // file loads at once with the stored ranges and the erase byte.
    if (!Config().ReadBool(setting::ReloadSuppressLoadfile.Section,
                           setting::ReloadSuppressLoadfile.Key)) {
        SetFilterIndex(FileTypes().FilterIndex(entry.Type));
        return LoadWithOptions(entry.Name, fileStart, fileEnd, bufferStart, bufferEnd);
    }
    // PresentFile is not called: the file was checked above, and only the name and the fields are
    // needed.
    if (!TakeFileName(entry.Name))
        return false;
    SetFields(fileStart, fileEnd, bufferStart, bufferEnd);
    return ClearAndLoad(type, EraseByte());
}

void TLoadFileForm::ForgetRecentFile(const TMRUFile* recent) {
    // A pointer not in the list is ignored.
    for (int i = 0; i < RecentFiles().Count(); ++i) {
        if (RecentFiles().Item(i) == recent) {
            RecentFiles().Remove(i);
            return;
        }
    }
}

void TLoadFileForm::RefuseFile(const std::string& name, const std::string& refusal) {
    ReportFailure(name, "The file " + name + " cannot be opened: " + refusal + ".");
}

bool TLoadFileForm::LoadDroppedFile(const std::string& fileName, uint32_t fileStart,
                                    uint32_t fileEnd, uint32_t bufferStart, uint32_t bufferEnd) {
    if (!PresentFile(fileName, fileStart, fileEnd, bufferStart, bufferEnd))
        return false;
    TNFileType* type = ChooseFileType();
    // The type is asked for before the form, and cancelling either one ends the drop with false.
    if (!type || exec() != QDialog::Accepted)
        return false;
    // A dropped file is cleared with 0, not with the device's erase byte.
    return ClearAndLoad(type, 0);
}

TNFileType* TLoadFileForm::ChooseFileType() {
    TStringListChoice choice(this);
    // The list holds the names in FileTypes() order, so the chosen row is also the type's index
    // for Item.
    choice.List()->clear();
    choice.setWindowTitle(QStringLiteral("Choose file type"));
    choice.Message()->setText(QStringLiteral("Please choose a file type:"));
    choice.resize(DialogUnits(choice).X(ChoiceWidth), choice.height());
    WidenToTitle(choice);
    std::vector<std::string> names;
    FileTypes().GetNames(&names);
    for (const std::string& name : names)
        choice.List()->addItem(QString::fromStdString(name));
    if (choice.exec() != QDialog::Accepted)
        return nullptr;
    const int index = choice.SelectedIndex();
    // A SelectedIndex below 0 gives null.
    return index >= 0 ? FileTypes().Item(index) : nullptr;
}

void TLoadFileForm::RangeChanged(bool bufferEndMoved) {
    // A field set below may signal textChanged and lead back here; the guard turns that nested
    // call away.
    if (rangeGuard_)
        return;
    const uint32_t fileStart = FileStart()->GetValue();
    const uint32_t fileEnd = FileEnd()->GetValue();
    // A reversed file range leaves the buffer fields as typed.
    if (fileEnd < fileStart)
        return;
    rangeGuard_ = true;
    // With file 0x100..0x1FF and buffer start 0x8000, the buffer end becomes 0x80FF; moving the
    // buffer end to 0x90FF makes the start 0x9000. The sums are unsigned and wrap modulo 2^32.
    if (bufferEndMoved)
        BufferStart()->SetValue(BufferEnd()->GetValue() - (fileEnd - fileStart));
    else
        BufferEnd()->SetValue(fileEnd - fileStart + BufferStart()->GetValue());
    rangeGuard_ = false;
}

bool TLoadFileForm::ClearAndLoad(TNFileType* type, uint8_t clearValue) {
    // Declared first so it is destroyed last, after load_ is reset, and the checksum is recomputed
    // over the buffer as the load or the give-back left it.
    ChecksumHold hold;
    const TBufferLoad::TRange range{FileStart()->GetValue(), FileEnd()->GetValue(),
                                    BufferStart()->GetValue(), BufferEnd()->GetValue()};
    // Without the tick no clear value is passed.
    load_.emplace(EditBuffer(), range,
                  clearBuffer_->isChecked() ? std::optional(clearValue) : std::nullopt);
    const bool loaded = LoadWithType(type);
    // If LoadWithType already gave the buffer back, load_ is empty and this does nothing; it
    // matters when the type was null and no load ran.
    if (!loaded)
        UndoLoad({});
    load_.reset();
    return loaded;
}

std::string TLoadFileForm::UndoLoad(std::string reason) {
    // With nothing held, the reason comes back unchanged.
    if (!load_)
        return reason;
    reason = load_->GiveBack(std::move(reason));
    load_.reset();
    return reason;
}

void TLoadFileForm::PlaceFirst() {
    CentreOnScreen(*this);
}

uint8_t TLoadFileForm::EraseByte() {
    // Without a device, -1 & 0xFF gives 0xFF.
    const int32_t erase = ActiveDevDLL ? ActiveDevDLL->GetEraseValue() : -1;
    return static_cast<uint8_t>(erase & 0xFF);
}

} // namespace zuv::ui

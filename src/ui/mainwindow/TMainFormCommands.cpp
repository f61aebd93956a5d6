// The main window's commands, connected to their buttons and menu items: the device operations
// with their confirmations, the checksum buttons, the offset fields, the extra functions, splits
// and sets, the log pane's popup menu, loading and saving through the buffer editor, the
// recently used files and the small menu commands.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <exception>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/recent/TMRUFileList.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "ui/app/TApplication.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/dialogs/TAboutForm.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/mainwindow/MainFormTag.h"
#include "ui/mainwindow/TLogBoxDisplay.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

using platform::IdYes;
using platform::MsgButtons;
using platform::MsgIcon;

// When this global setting is on, Program and Erase skip their first confirmation. Program's
// warning about an empty buffer is still asked.
bool NoConfirm() {
    return Config().ReadBool(setting::GlobalNoConfirm.Section, setting::GlobalNoConfirm.Key);
}

// Only an answer of Yes counts; any other result from the box reads as No.
bool AskYes(const std::string& text, const std::string& caption, MsgIcon icon = MsgIcon::None) {
    return platform::ShowMessageBox(text, caption, MsgButtons::YesNo, icon) == IdYes;
}

// True when the active device library offers the operation; otherwise says so, in a box and
// in the log, so that nothing is asked or started that will not run.
bool Offered(bool offered, const QString& name) {
    // Callers check ActiveDevDLL before calling, because the refusal text below dereferences it
    // without a check.
    if (offered)
        return true;
    const std::string text = "The device library " + ActiveDevDLL->LibraryFileName() +
                             " offers no " + name.toStdString() + " operation.";
    ProgramLog().Add(text, LogWarning);
    platform::ShowMessageBox(text, name.toStdString(), MsgButtons::Ok, MsgIcon::Information);
    return false;
}

} // namespace

// Every fixed button, field and menu item of the window to its handler.
void TMainForm::ConnectCommands() {
    // Buttons without a member pointer are found by object name. The name must match the one given
    // when the controls were built; otherwise findChild yields null and Qt makes no connection.
    const auto onButton = [this](const char* name, void (TMainForm::*handler)()) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, handler);
    };
    // The device button and the Select1 menu item both lead to the same handler, so the two entry
    // points cannot drift apart.
    onButton("DevSelectBtn", &TMainForm::SelectDeviceAtStart);
    onButton("EditBufferBitBtn", &TMainForm::Buffer1Click);
    connect(readButton_, &QPushButton::clicked, this, &TMainForm::ReadButtonClick);
    connect(blankChkButton_, &QPushButton::clicked, this, &TMainForm::BlankChkButtonClick);
    connect(verifyButton_, &QPushButton::clicked, this, &TMainForm::VerifyButtonClick);
    connect(progButton_, &QPushButton::clicked, this, &TMainForm::ProgButtonClick);
    connect(eraseButton_, &QPushButton::clicked, this, &TMainForm::EraseButtonClick);
    connect(splitsButton_, &QPushButton::clicked, this, &TMainForm::SplitsButtonClick);
    onButton("BufferChkBtn", &TMainForm::BufferChkBtnClick);
    onButton("DeviceChkBtn", &TMainForm::DevChkBtnClick);
    // editingFinished comes on Return or when the field loses focus. The destructor cuts these
    // connections so that a field losing focus during teardown does not call back into the window.
    connect(devOffsetStart_, &QLineEdit::editingFinished, this, &TMainForm::DevOffsetStartExit);
    connect(devOffsetEnd_, &QLineEdit::editingFinished, this, &TMainForm::DevOffsetEndExit);
    connect(buffOffsetStart_, &QLineEdit::editingFinished, this, &TMainForm::BuffOffsetStartExit);
    connect(buffOffsetEnd_, &QLineEdit::editingFinished, this, &TMainForm::BuffOffsetEndExit);

    const auto onMenu = [this](const char* name, void (TMainForm::*handler)()) {
        connect(findChild<QAction*>(name), &QAction::triggered, this, handler);
    };
    onMenu("Load1", &TMainForm::LoadFileButtonClick);
    onMenu("Save1", &TMainForm::SaveFileButtonClick);
    onMenu("Exit1", &TMainForm::Exit1Click);
    onMenu("Buffer1", &TMainForm::Buffer1Click);
    onMenu("Select1", &TMainForm::SelectDeviceAtStart);
    onMenu("Erase1", &TMainForm::EraseButtonClick);
    onMenu("BlankCheck1", &TMainForm::BlankChkButtonClick);
    onMenu("Program1", &TMainForm::ProgButtonClick);
    onMenu("Verify1", &TMainForm::VerifyButtonClick);
    onMenu("Read1", &TMainForm::ReadButtonClick);
    onMenu("Contents1", &TMainForm::Contents1Click);
    onMenu("About1", &TMainForm::About1Click);
    onMenu("DeviceNotes1", &TMainForm::DeviceNotes1Click);
    onMenu("MasterConfig", &TMainForm::MasterConfigClick);

    // The popup takes screen coordinates, so the click point is mapped from the log box to global.
    // Qt only sends this signal when the box's context menu policy is Qt::CustomContextMenu.
    connect(logBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { logLvlPopup_->popup(logBox_->mapToGlobal(at)); });
    onMenu("ClearLog1", &TMainForm::ClearLog1Click);
    // Only the checkable items are log levels; they all share Fatal1Click, which tells them apart
    // by tag. Clear, copy, send and close are not checkable, so they are left to their own
    // handlers.
    for (QAction* item : logLvlPopup_->actions()) {
        if (item->isCheckable())
            connect(item, &QAction::triggered, this, &TMainForm::Fatal1Click);
    }
    onMenu("Copytoclipboard1", &TMainForm::Copytoclipboard1Click);
    onMenu("SendtoFile1", &TMainForm::SendtoFile1Click);
    onMenu("CloseLog1", &TMainForm::CloseLog1Click);
}

// ---- device operations ----

int32_t TMainForm::RunDeviceFunction(const QString& name,
                                     const std::function<int32_t(TDevDLL&)>& call) {
    // The result starts as the failure code, so a call that throws before assigning it reaches
    // EndDeviceFunction as a failure and brings no success box. The call dereferences
    // ActiveDevDLL, so every caller checks it first.
    BeginDeviceFunction(name);
    int32_t result = ZUV_DEVICE_FAILED;
    // The frame is closed all the same, so the windows come back to life.
    TApplication::Attempt([&] { result = call(*ActiveDevDLL); });
    EndDeviceFunction(name, result);
    return result;
}

void TMainForm::RunDeviceOperation(const QString& name,
                                   const std::function<int32_t(TDevDLL&)>& call) {
    const int32_t result = RunDeviceFunction(name, call);
    // After a failed operation, or with no active device, the device checksum field is set to 0
    // rather than left showing an older value.
    if (!DeviceOk(result) || !ActiveDevDLL) {
        devChecksum_->SetValue(0);
        return;
    }
    // A successful operation that delivered no checksum logs a warning. ShowChecksum then empties
    // the field. For example, a failed Verify shows 0, while a successful Verify without a
    // checksum shows nothing.
    const std::optional<int32_t> checksum = ActiveDevDLL->GetLastChecksum();
    if (!checksum)
        ProgramLog().Add("The device library " + ActiveDevDLL->LibraryFileName() +
                             " delivered no checksum of the " + name.toStdString() + " operation.",
                         LogWarning);
    ShowChecksum(*devChecksum_, checksum);
}

void TMainForm::ReadButtonClick() {
    // Read, Blank Check and Verify run without confirmation; only Program and Erase ask first.
    if (!ActiveDevDLL || !Offered(ActiveDevDLL->HasReadDevice(), "Read"))
        return;
    RunDeviceOperation("Read", [this](TDevDLL& device) {
        const int32_t result = device.ReadDevice(EditBuffer());
        // The buffer now holds what the device holds, no longer the file last loaded.
        if (TDevDLL::ReadUpdatesBuffer(result))
            peers_.BufferEditor.ShowFileName({});
        return result;
    });
}

void TMainForm::BlankChkButtonClick() {
    if (ActiveDevDLL && Offered(ActiveDevDLL->HasBlankCheckDevice(), "Blank Check"))
        RunDeviceOperation("Blank Check",
                           [](TDevDLL& device) { return device.BlankCheckDevice(); });
}

void TMainForm::VerifyButtonClick() {
    if (ActiveDevDLL && Offered(ActiveDevDLL->HasVerifyDevice(), "Verify"))
        RunDeviceOperation("Verify",
                           [](TDevDLL& device) { return device.VerifyDevice(EditBuffer()); });
}

void TMainForm::ProgButtonClick() {
    if (!ActiveDevDLL || !Offered(ActiveDevDLL->HasProgramDevice(), "Program"))
        return;
    // Two questions in turn. The first is skipped when NoConfirm is on; the empty-buffer warning
    // is not. So with NoConfirm on and nothing loaded, the user still gets the warning, and
    // answering No runs nothing.
    bool yes = NoConfirm() || AskYes("This operation will change data in the device.\n"
                                     "Are you sure you want to do this?\n",
                                     "Confirm");
    if (yes && EditBuffer().NothingLoaded())
        yes = AskYes("You have not loaded any data into the buffer.  Are you absolutely\n"
                     "sure you want to program this device with no data?",
                     "Warning: No file loaded", MsgIcon::Warning);
    if (yes)
        RunDeviceOperation("Program",
                           [](TDevDLL& device) { return device.ProgramDevice(EditBuffer()); });
}

void TMainForm::EraseButtonClick() {
    if (!ActiveDevDLL || !Offered(ActiveDevDLL->HasEraseDevice(), "Erase"))
        return;
    // Erase asks one question, skipped when NoConfirm is on.
    if (NoConfirm() || AskYes("This operation will erase data in the device.\n"
                              "Are you sure you want to do this?\n",
                              "Confirm"))
        RunDeviceOperation("Erase", [](TDevDLL& device) { return device.EraseDevice(); });
}

void TMainForm::BufferChkBtnClick() {
    // Only the buffer is asked to recompute. Nothing here writes buffChecksum_; that field is
    // written by the change callback FirstShow installs.
    EditBuffer().UpdateChecksum();
}

void TMainForm::DevChkBtnClick() {
    if (!ActiveDevDLL)
        return;
    // This runs in the frame but not through RunDeviceOperation, so GetLastChecksum is not
    // consulted. With no checksum the call reports failure and the field keeps its old value.
    RunDeviceFunction("Checksum", [this](TDevDLL& device) {
        const std::optional<int32_t> checksum = device.ChecksumDevice();
        if (!checksum)
            return ZUV_DEVICE_FAILED;
        // A negative checksum is shown as its 32-bit pattern, so -1 becomes FFFFFFFF.
        devChecksum_->SetValue(static_cast<uint32_t>(*checksum));
        return ZUV_DEVICE_OK;
    });
}

// ---- the offset fields ----

// Leaving an offset field hands its value to the geometry, which may refuse it; the fields then
// show what the geometry holds.
void TMainForm::ApplyOffset(void (TDevGeometry::*set)(int32_t), const THexEdit& field) {
    // With no device or no geometry, the typed text stays in the field and nothing is applied.
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    (ActiveDevDLL->Geometry()->*set)(static_cast<int32_t>(field.GetValue()));
    // Both ranges are redrawn, not only the one whose field was left, since the device and buffer
    // ranges are shown from the same geometry.
    ShowDeviceRange();
    ShowBufferRange();
}

void TMainForm::DevOffsetStartExit() {
    ApplyOffset(&TDevGeometry::SetStartAddress, *devOffsetStart_);
}

void TMainForm::DevOffsetEndExit() {
    ApplyOffset(&TDevGeometry::SetEndAddress, *devOffsetEnd_);
}

void TMainForm::BuffOffsetStartExit() {
    ApplyOffset(&TDevGeometry::SetBufferBase, *buffOffsetStart_);
}

void TMainForm::BuffOffsetEndExit() {
    ApplyOffset(&TDevGeometry::SetBufferEnd, *buffOffsetEnd_);
}

// ---- the extra functions, splits and sets ----

void TMainForm::ByteSwapClick() {
    // The state lives in the hidden setting, not in the button. Each click reads it, inverts it
    // and writes it back.
    const bool on =
        !Config().ReadHiddenBool(setting::DeviceByteSwap.Section, setting::DeviceByteSwap.Key);
    Config().WriteHiddenBool(setting::DeviceByteSwap.Section, setting::DeviceByteSwap.Key, on);
    // With no button as sender, only the setting changes.
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        ShowByteSwapState(*button, on);
}

void TMainForm::MiscButtonClick() {
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        RunMiscFunction(button->text(), TagOf(button));
}

void TMainForm::MiscMenuClick() {
    if (auto* item = qobject_cast<QAction*>(sender()))
        RunMiscFunction(item->text(), TagOf(item));
}

void TMainForm::RunMiscFunction(const QString& caption, int32_t tag) {
    // A tag of zero or less runs nothing; only positive tags reach the device library.
    if (!ActiveDevDLL || tag <= 0)
        return;
    BeginDeviceFunction(caption);
    ActiveDevDLL->DispatchMiscFunction(tag);
    EndDeviceFunction(caption, 0);
}

void TMainForm::SplitsButtonClick() {
    // The status line is pushed and popped with this window as caller, around the dialog, whether
    // it is cancelled or confirmed.
    Status().Push("Configuring Splits and Sets", this);
    if (ActiveDevDLL && ActiveDevDLL->Geometry()) {
        if (const auto counts = peers_.ChooseSplits(*ActiveDevDLL->Geometry())) {
            ApplySplits(*counts);
            // Re-running both device offset exits hands the current start and end fields to the
            // new geometry and redraws both ranges.
            DevOffsetStartExit();
            DevOffsetEndExit();
        }
    }
    Status().Pop(this);
}

// ---- the log popup ----

void TMainForm::ClearLog1Click() {
    logDisplay_->Clear();
}

void TMainForm::Fatal1Click() {
    auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    // Tags are one above the log level, matching CheckLogLevelItem's Level() + 1. For example, an
    // item tagged 3 sets level 2.
    ProgramLog().SetLevel(TagOf(item) - 1);
    item->setChecked(true);
}

void TMainForm::Copytoclipboard1Click() {
    // Flushing first makes sure pending lines are in the box before everything is copied.
    logDisplay_->Flush();
    // The user's own selection is saved and restored, so copying the whole log leaves the cursor
    // where it was.
    const QTextCursor selection = logBox_->textCursor();
    logBox_->selectAll();
    logBox_->copy();
    logBox_->setTextCursor(selection);
}

void TMainForm::SendtoFile1Click() {
    QFileDialog saveLogDialog(this);
    saveLogDialog.setObjectName(QStringLiteral("SaveLogDialog"));
    saveLogDialog.setOption(QFileDialog::DontUseNativeDialog);
    saveLogDialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .log, so "trace" is saved as trace.log.
    saveLogDialog.setDefaultSuffix(QStringLiteral("log"));
    saveLogDialog.setNameFilters(
        {QStringLiteral("Log Files (*.log)"), QStringLiteral("All Files (*)")});
    saveLogDialog.setDirectory(QDir::tempPath());
    // If the dialog is cancelled or returns no file, the log file is left unchanged.
    if (saveLogDialog.exec() != QDialog::Accepted || saveLogDialog.selectedFiles().isEmpty())
        return;
    const QString fileName = saveLogDialog.selectedFiles().constFirst();
    ProgramLog().SetLogFile(fileName.toStdString());
    // The close item names the chosen file and becomes usable only once a file is set.
    closeLog1_->setText("Close Log file - " + QFileInfo(fileName).fileName());
    closeLog1_->setEnabled(true);
}

void TMainForm::CloseLog1Click() {
    ProgramLog().SetLogFile("");
    // The item returns to its plain caption and stays disabled until a new file is chosen.
    closeLog1_->setText(QStringLiteral("Close Log file"));
    closeLog1_->setEnabled(false);
}

// ---- loading, saving, the recently used files ----

void TMainForm::LoadFileButtonClick() {
    peers_.BufferEditor.LoadFile();
}

void TMainForm::SaveFileButtonClick() {
    peers_.BufferEditor.SaveFile();
}

void TMainForm::RecentFileClick() {
    const auto* item = qobject_cast<QAction*>(sender());
    // The item's tag selects the entry in the recent files list. If there is no sender or no
    // entry, nothing is reloaded.
    const TMRUFile* entry = item ? RecentFiles().Item(TagOf(item)) : nullptr;
    if (entry) {
        TLoadFileForm form(this);
        // The grids are refreshed only while the editor is on screen.
        form.SetRefreshGrids([this] {
            if (peers_.BufferEditor.isVisible())
                peers_.BufferEditor.RefreshGrids();
        });
        if (form.Reload(entry))
            peers_.BufferEditor.ShowFileName(form.FileName());
    }
    // The menu is rebuilt after every click, whether or not the reload worked.
    BuildRecentFilesMenu();
}

// ---- small commands ----

void TMainForm::Exit1Click() {
    // close() runs closeEvent, and with it FormClose, which shuts down the programmer and stores
    // placement, before the event loop is told to quit.
    close();
    QCoreApplication::quit();
}

void TMainForm::Contents1Click() {
    const QString helpFile = QString::fromStdString(ApplicationHelpFile);
    // The file's presence is checked first, so a missing help file brings a message naming its
    // path instead of a silent failed open.
    if (!platform::FileExists(ApplicationHelpFile)) {
        platform::ShowMessageBox("No help file is installed (" + ApplicationHelpFile + ").", "Help",
                                 MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

void TMainForm::DeviceNotes1Click() {
    // The notes window is shown without blocking.
    peers_.DeviceNotes.show();
}

void TMainForm::MasterConfigClick() {
    peers_.ShowPreferences();
}

void TMainForm::About1Click() {
    // The About box is modal and destroyed when exec returns.
    TAboutForm about(this);
    about.exec();
}

// Only an editor that lay whole on top goes away; a hidden, minimised or covered one comes up.
void TMainForm::Buffer1Click() {
    TBufferEditForm& editor = peers_.BufferEditor;
    if (editor.OnTop()) {
        editor.hide();
        return;
    }
    editor.show();
    // Showing alone may leave a minimised or covered editor behind other windows. RaiseAndActivate
    // brings it to the front.
    editor.RaiseAndActivate();
}

} // namespace zuv::ui

// The main window's commands: the device operations with their confirmations, the checksum
// buttons, the buffer offset fields, the log pane's popup menu, loading and saving through the
// buffer editor, the recently used files in the File menu and the small menu commands.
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
#include "framework/recent/TMRUFileList.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "ui/app/TApplication.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/mainwindow/TLogBoxDisplay.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

using platform::IdYes;
using platform::MsgButtons;
using platform::MsgIcon;

const char* const RecentFilePrefix = "MRULoadFile";
const char* const TagProperty = "Tag";

bool NoConfirm() {
    return Config().ReadBool(setting::GlobalNoConfirm.Section, setting::GlobalNoConfirm.Key);
}

bool AskYes(const std::string& text, const std::string& caption, MsgIcon icon = MsgIcon::None) {
    return platform::ShowMessageBox(text, caption, MsgButtons::YesNo, icon) == IdYes;
}

// True when the active device library offers the operation; otherwise says so, in a box and
// in the log, so that nothing is asked or started that will not run.
bool Offered(bool offered, const QString& name) {
    if (offered)
        return true;
    const std::string text = "The device library " + ActiveDevDLL->LibraryFileName() +
                             " offers no " + name.toStdString() + " operation.";
    ProgramLog().Add(text, LogWarning);
    platform::ShowMessageBox(text, name.toStdString(), MsgButtons::Ok, MsgIcon::Information);
    return false;
}

// "FS=0FE=65535BS=0BE=65535Clear=NO": the ranges in unsigned decimal, run together.
QString RecentFileHint(const TMRUFile& entry) {
    const auto number = [](int32_t value) { return QString::number(static_cast<uint32_t>(value)); };
    return "FS=" + number(entry.FileStart) + "FE=" + number(entry.FileEnd) +
           "BS=" + number(entry.BufferStart) + "BE=" + number(entry.BufferEnd) +
           "Clear=" + (entry.ClearBuffer ? "YES" : "NO");
}

} // namespace

void TMainForm::ConnectCommands() {
    connect(readButton_, &QPushButton::clicked, this, &TMainForm::ReadButtonClick);
    connect(blankChkButton_, &QPushButton::clicked, this, &TMainForm::BlankChkButtonClick);
    connect(verifyButton_, &QPushButton::clicked, this, &TMainForm::VerifyButtonClick);
    connect(progButton_, &QPushButton::clicked, this, &TMainForm::ProgButtonClick);
    connect(eraseButton_, &QPushButton::clicked, this, &TMainForm::EraseButtonClick);
    connect(findChild<QPushButton*>("DeviceChkBtn"), &QPushButton::clicked, this,
            &TMainForm::DevChkBtnClick);
    connect(buffOffsetStart_, &QLineEdit::editingFinished, this, &TMainForm::BuffOffsetStartExit);
    connect(buffOffsetEnd_, &QLineEdit::editingFinished, this, &TMainForm::BuffOffsetEndExit);

    const auto onMenu = [this](const char* name, void (TMainForm::*handler)()) {
        connect(findChild<QAction*>(name), &QAction::triggered, this, handler);
    };
    onMenu("Load1", &TMainForm::LoadFileButtonClick);
    onMenu("Save1", &TMainForm::SaveFileButtonClick);
    onMenu("Exit1", &TMainForm::Exit1Click);
    onMenu("Erase1", &TMainForm::EraseButtonClick);
    onMenu("BlankCheck1", &TMainForm::BlankChkButtonClick);
    onMenu("Program1", &TMainForm::ProgButtonClick);
    onMenu("Verify1", &TMainForm::VerifyButtonClick);
    onMenu("Read1", &TMainForm::ReadButtonClick);
    onMenu("Contents1", &TMainForm::Contents1Click);
    onMenu("DeviceNotes1", &TMainForm::DeviceNotes1Click);
    fileMenu_->setToolTipsVisible(true);
    BuildLogPopupItems();
}

// "Clear Log" above the level items; copying and the log file below them.
void TMainForm::BuildLogPopupItems() {
    QAction* firstLevel = logLvlPopup_->actions().value(0);
    auto* clearLog1 = new QAction(QStringLiteral("Clear Log"), logLvlPopup_);
    clearLog1->setObjectName(QStringLiteral("ClearLog1"));
    logLvlPopup_->insertAction(firstLevel, clearLog1);
    logLvlPopup_->insertSeparator(firstLevel);
    connect(clearLog1, &QAction::triggered, this, &TMainForm::ClearLog1Click);

    logLvlPopup_->addSeparator();
    connect(AddAction(logLvlPopup_, "Copytoclipboard1", "Copy log to clipboard"),
            &QAction::triggered, this, &TMainForm::Copytoclipboard1Click);
    logLvlPopup_->addSeparator();
    connect(AddAction(logLvlPopup_, "SendtoFile1", "Send to File"), &QAction::triggered, this,
            &TMainForm::SendtoFile1Click);
    closeLog1_ = AddAction(logLvlPopup_, "CloseLog1", "Close Log File");
    closeLog1_->setEnabled(false);
    connect(closeLog1_, &QAction::triggered, this, &TMainForm::CloseLog1Click);
}

// ---- device operations ----

int32_t TMainForm::RunDeviceFunction(const QString& name,
                                     const std::function<int32_t(TDevDLL&)>& call) {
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
    if (!DeviceOk(result) || !ActiveDevDLL) {
        devChecksum_->SetValue(0);
        return;
    }
    const std::optional<int32_t> checksum = ActiveDevDLL->GetLastChecksum();
    if (!checksum)
        ProgramLog().Add("The device library " + ActiveDevDLL->LibraryFileName() +
                             " delivered no checksum of the " + name.toStdString() + " operation.",
                         LogWarning);
    ShowChecksum(*devChecksum_, checksum);
}

void TMainForm::ReadButtonClick() {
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
    if (NoConfirm() || AskYes("This operation will erase data in the device.\n"
                              "Are you sure you want to do this?\n",
                              "Confirm"))
        RunDeviceOperation("Erase", [](TDevDLL& device) { return device.EraseDevice(); });
}

void TMainForm::DevChkBtnClick() {
    if (!ActiveDevDLL)
        return;
    RunDeviceFunction("Checksum", [this](TDevDLL& device) {
        const std::optional<int32_t> checksum = device.ChecksumDevice();
        if (!checksum)
            return ZUV_DEVICE_FAILED;
        devChecksum_->SetValue(static_cast<uint32_t>(*checksum));
        return ZUV_DEVICE_OK;
    });
}

// ---- the offset fields ----

// Leaving an offset field hands its value to the geometry, which may refuse it; the fields then
// show what the geometry holds.
void TMainForm::ApplyOffset(void (TDevGeometry::*set)(int32_t), const THexEdit& field) {
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    (ActiveDevDLL->Geometry()->*set)(static_cast<int32_t>(field.GetValue()));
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

// ---- the log popup ----

void TMainForm::ClearLog1Click() {
    logDisplay_->Clear();
}

void TMainForm::Copytoclipboard1Click() {
    logDisplay_->Flush();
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
    saveLogDialog.setDefaultSuffix(QStringLiteral("log"));
    saveLogDialog.setNameFilters(
        {QStringLiteral("Log Files (*.log)"), QStringLiteral("All Files (*)")});
    saveLogDialog.setDirectory(QDir::tempPath());
    if (saveLogDialog.exec() != QDialog::Accepted || saveLogDialog.selectedFiles().isEmpty())
        return;
    const QString fileName = saveLogDialog.selectedFiles().constFirst();
    ProgramLog().SetLogFile(fileName.toStdString());
    closeLog1_->setText("Close Log file - " + QFileInfo(fileName).fileName());
    closeLog1_->setEnabled(true);
}

void TMainForm::CloseLog1Click() {
    ProgramLog().SetLogFile("");
    closeLog1_->setText(QStringLiteral("Close Log file"));
    closeLog1_->setEnabled(false);
}

// ---- loading, saving and the recently used files ----

void TMainForm::LoadFileButtonClick() {
    peers_.BufferEditor.LoadFile();
}

void TMainForm::SaveFileButtonClick() {
    peers_.BufferEditor.SaveFile();
}

void TMainForm::ClearRecentFilesMenu() {
    for (QAction* item : fileMenu_->actions()) {
        if (item->objectName().startsWith(RecentFilePrefix)) {
            fileMenu_->removeAction(item);
            // Later, not now: the item may be the one whose click is running.
            item->deleteLater();
        }
    }
}

void TMainForm::BuildRecentFilesMenu() {
    ClearRecentFilesMenu();
    for (int i = 0; i < RecentFiles().Count(); ++i) {
        const TMRUFile* entry = RecentFiles().Item(i);
        if (!entry)
            continue;
        QAction* item =
            fileMenu_->addAction(QString::fromStdString(entry->Name + " - " + entry->Type));
        item->setObjectName(RecentFilePrefix + QString::number(i));
        item->setProperty(TagProperty, i);
        item->setToolTip(RecentFileHint(*entry));
        connect(item, &QAction::triggered, this, &TMainForm::RecentFileClick);
    }
}

void TMainForm::RecentFileClick() {
    const auto* item = qobject_cast<QAction*>(sender());
    const TMRUFile* entry =
        item ? RecentFiles().Item(item->property(TagProperty).toInt()) : nullptr;
    if (entry) {
        TLoadFileForm form(this);
        form.SetRefreshGrids([this] {
            if (peers_.BufferEditor.isVisible())
                peers_.BufferEditor.RefreshGrids();
        });
        if (form.Reload(entry))
            peers_.BufferEditor.ShowFileName(form.FileName());
    }
    BuildRecentFilesMenu();
}

// ---- small commands ----

void TMainForm::Exit1Click() {
    close();
    QCoreApplication::quit();
}

void TMainForm::Contents1Click() {
    const QString helpFile = QString::fromStdString(ApplicationHelpFile);
    if (!platform::FileExists(ApplicationHelpFile)) {
        platform::ShowMessageBox("No help file is installed (" + ApplicationHelpFile + ").", "Help",
                                 MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

void TMainForm::DeviceNotes1Click() {
    peers_.DeviceNotes.show();
}

} // namespace zuv::ui

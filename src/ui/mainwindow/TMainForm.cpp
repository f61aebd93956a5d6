// The main window's life: making it, its caption, showing, hiding and closing it, the status
// bar, the programmer it holds and the frame of every device function. Its controls are built in
// TMainFormControls.cpp, what it shows of the active device in TMainFormDevice.cpp and its
// commands in TMainFormCommands.cpp.
#include "ui/mainwindow/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QStatusBar>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/MessageBox.h"
#include "ui/app/TExeVersion.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/mainwindow/MainFormTag.h"
#include "ui/mainwindow/TLogBoxDisplay.h"
#include "ui/mainwindow/TProgrammerDiscovery.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/RequirePeer.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

TMainForm::TMainForm(Peers peers, QWidget* owner) : QMainWindow(owner), peers_(std::move(peers)) {
    RequirePeer(peers_.AutoSelectDevice, "TMainForm", "AutoSelectDevice");
    RequirePeer(peers_.ChooseSplits, "TMainForm", "ChooseSplits");
    RequirePeer(peers_.ShowPreferences, "TMainForm", "ShowPreferences");
    BuildForm();
    UpdateCaption();
    logDisplay_ = std::make_unique<TLogBoxDisplay>(*logBox_);
    ProgramLog().SetDisplay(logDisplay_.get());
    PlaceAtStart();
    ProgramLog().Add(QCoreApplication::applicationName().toStdString() + " " +
                         VersionText(*exeVersion_).toStdString(),
                     LogSevere);
}

// The globals are freed before the forms. A range field that has the keyboard gives it up as the
// window goes, and its leaving must not reach a window half gone.
TMainForm::~TMainForm() {
    for (THexEdit* field : devPointerPanel_->findChildren<THexEdit*>())
        field->disconnect(this);
    if (Log)
        Log->SetDisplay(nullptr);
    if (StatusStack)
        StatusStack->RemoveListener(this);
    if (VirtBuffer && firstShowingDone_)
        VirtBuffer->SetChangeCallback(nullptr);
}

// ---- caption, showing, hiding, closing ----

void TMainForm::UpdateCaption() {
    const std::string title = programmer_ ? programmer_->GetProgrammerName() : GetOEMName();
    QCoreApplication::setApplicationName(QString::fromStdString(title));
    OEMVersion = GetOEMVersion();
    const QString version = DebugMode || OEMVersion.empty()
                                ? exeVersion_->GetMajorVersion() + exeVersion_->GetMinorVersion()
                                : QString::fromStdString(OEMVersion);
    QString caption = QString::fromStdString(title) + " - v" + version;
    if (ActiveDevDLL)
        caption += QString::fromStdString(" - " + ActiveDevDLL->Manufacturer() + " " +
                                          ActiveDevDLL->DeviceName());
    setWindowTitle(caption);
}

QString TMainForm::VersionText(const TExeVersion& version) {
    return " - v" + version.GetMajorVersion() + version.GetMinorVersion() + " (Release " +
           version.GetRelease() + ", Build " + version.GetBuild() + ")";
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow() {
    if (!firstShowingDone_) {
        FirstShow();
        if (!programmerFound_)
            return;
    }
    RestoreFormPlacement(*this);
    UpdateMinimumSize();
    UpdateCaption();
    CheckLogLevelItem();
    Status().AddListener(this);
    BuildRecentFilesMenu();
}

void TMainForm::FirstShow() {
    firstShowingDone_ = true;
    if (!programmerFound_) {
        SetProgrammer(TProgrammerDiscovery(*this, peers_.Splash).Find());
        if (!programmerFound_) {
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            return;
        }
        if (DebugMode)
            ShowProgrammerAuxMenu();
    }
    if (!deviceChosen_)
        SelectDeviceAtStart();
    UpdateCaption();
    EditBuffer().SetChangeCallback(
        [this](std::optional<int32_t> checksum) { ShowChecksum(*buffChecksum_, checksum); });
    // A checksum the device cannot give is logged; the start goes on, so no stored device can
    // end every start.
    Guarded(LoggedAs("Buffer checksum"), [] { EditBuffer().SetAutoChecksum(true); });
    peers_.BufferEditor.setVisible(Config().ReadBool(setting::BufferEditFormVisible.Section,
                                                     setting::BufferEditFormVisible.Key));
}

void TMainForm::CheckLogLevelItem() {
    for (QAction* item : logLvlPopup_->actions()) {
        if (item->isCheckable() && TagOf(item) == ProgramLog().Level() + 1) {
            item->setChecked(true);
            return;
        }
    }
}

void TMainForm::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        FormHide();
    QMainWindow::hideEvent(event);
}

void TMainForm::FormHide() {
    // The forms outlive the globals.
    if (StatusStack)
        StatusStack->RemoveListener(this);
}

void TMainForm::StatusChanged(int32_t, const std::string& text, const void*) {
    mainStatusBar_->showMessage(QString::fromStdString(text));
    // At once: a device operation is one call that lets no paint event through.
    mainStatusBar_->repaint();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TMainForm::FormClose() {
    ReplaceActiveDevDLL();
    if (programmer_) {
        programmer_->Shutdown();
        programmer_.reset();
    }
    // A start that found no programmer ends before the user had the windows: the placement and
    // visibility stored by the last run stay as they were.
    if (!programmerFound_)
        return;
    SaveFormPlacement(*this);
    const bool editorVisible = peers_.BufferEditor.isVisible();
    Config().WriteBool(setting::BufferEditFormVisible.Section, setting::BufferEditFormVisible.Key,
                       editorVisible);
    if (editorVisible)
        SaveFormPlacement(peers_.BufferEditor);
}

void TMainForm::SetProgrammer(std::unique_ptr<TProgDLL> programmer) {
    programmer_ = std::move(programmer);
    programmerFound_ = programmer_ != nullptr;
}

// ---- the device-function frame ----

void TMainForm::BeginDeviceFunction(const QString& name) {
    ProgramLog().Add("TMainForm: " + name.toStdString() + " started.", LogDebug);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    peers_.BufferEditor.setEnabled(false);
    Status().Push("Performing device function: " + name.toStdString(), this);
}

void TMainForm::EndDeviceFunction(const QString& name, int32_t result) {
    Status().Pop(this);
    setEnabled(true);
    peers_.BufferEditor.setEnabled(true);
    ProgramLog().Add("TMainForm: " + name.toStdString() + " ended.", LogDebug);
    QApplication::restoreOverrideCursor();
    if (DeviceOk(result) && !Config().ReadBool(setting::DeviceSuppressSuccessfulMessage.Section,
                                               setting::DeviceSuppressSuccessfulMessage.Key))
        platform::ShowMessageBox(name.toStdString() + " operation successful.", "Status");
    if (peers_.BufferEditor.isVisible())
        peers_.BufferEditor.RefreshGrids();
    activateWindow();
}

} // namespace zuv::ui

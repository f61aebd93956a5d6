#include "ui/app/TProgramForms.h"

#include <QAction>

#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevRecTreeForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/dialogs/TFancyMsg.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TSplashScreen.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// The main window's buffer range, as its two buffer fields hold it.
TAddressRange BufferRangeOf(const TMainForm& mainForm) {
    const auto* start = mainForm.findChild<THexEdit*>("BuffOffsetStart");
    const auto* end = mainForm.findChild<THexEdit*>("BuffOffsetEnd");
    return {start ? start->GetValue() : 0, end ? end->GetValue() : 0};
}

} // namespace

TProgramForms::TProgramForms()
    : mainForm_(std::make_unique<TMainForm>()), splashScreen_(std::make_unique<TSplashScreen>()),
      bufferEditForm_(std::make_unique<TBufferEditForm>()),
      devSelectForm_(std::make_unique<TDevSelectForm>()),
      dialogs_(std::make_unique<TDialogForms>()), fancyMsg_(std::make_unique<TFancyMsg>()),
      devNoteForm_(std::make_unique<TDevNoteForm>()),
      devRecTreeForm_(std::make_unique<TDevRecTreeForm>()) {
    Connect();
}

TProgramForms::~TProgramForms() = default;

void TProgramForms::Connect() {
    devSelectForm_->SetPeers({mainForm_.get(), devNoteForm_.get(), devRecTreeForm_.get()});
    TMainForm::Peers mainPeers;
    mainPeers.AutoSelectDevice = [&devSelectForm = *devSelectForm_](TProgDLL* programmer) {
        devSelectForm.SetProgrammer(programmer);
        return devSelectForm.AutoSelectDevice();
    };
    mainPeers.BufferEditor = bufferEditForm_.get();
    mainPeers.Splash = splashScreen_.get();
    mainPeers.DeviceNotes = devNoteForm_.get();
    TMainForm& mainForm = *mainForm_;
    TBufferEditForm::Peers editorPeers;
    editorPeers.BufferRange = [&mainForm] { return BufferRangeOf(mainForm); };
    dialogs_->Connect(
        mainPeers, editorPeers, [&mainForm] { return BufferRangeOf(mainForm).End; },
        mainForm.findChild<QAction*>("MasterConfig"));
    mainForm.SetPeers(std::move(mainPeers));
    editorPeers.BuildRecentFilesMenu = [&mainForm] { mainForm.BuildRecentFilesMenu(); };
    bufferEditForm_->SetPeers(std::move(editorPeers));
}

} // namespace zuv::ui

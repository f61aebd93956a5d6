#include "ui/Program.h"

#include <QAction>
#include <memory>

#include "framework/Globals.h"
#include "ui/QtMessageBoxes.h"
#include "ui/TApplication.h"
#include "ui/TBufferEditForm.h"
#include "ui/TDevNoteForm.h"
#include "ui/TDevRecTreeForm.h"
#include "ui/TDevSelectForm.h"
#include "ui/TDialogForms.h"
#include "ui/TFancyMsg.h"
#include "ui/THexEdit.h"
#include "ui/TMainForm.h"
#include "ui/TSplashScreen.h"

namespace zuv::ui {

namespace {

// The main window's buffer range, as its two buffer fields hold it.
TAddressRange BufferRangeOf(const TMainForm& mainForm) {
    const auto* start = mainForm.findChild<THexEdit*>("BuffOffsetStart");
    const auto* end = mainForm.findChild<THexEdit*>("BuffOffsetEnd");
    return {start ? start->GetValue() : 0, end ? end->GetValue() : 0};
}

// The device selection dialog answers the main window's requests for a device.
void ConnectDeviceSelection(TMainForm::Peers& mainPeers, TDevSelectForm& devSelectForm) {
    mainPeers.AutoSelectDevice = [&devSelectForm](TProgDLL* programmer) {
        devSelectForm.SetProgrammer(programmer);
        return devSelectForm.AutoSelectDevice();
    };
}

void ConnectForms(TMainForm& mainForm, TSplashScreen& splashScreen, TBufferEditForm& bufferEditForm,
                  TDevSelectForm& devSelectForm, TDialogForms& dialogs) {
    TMainForm::Peers mainPeers;
    ConnectDeviceSelection(mainPeers, devSelectForm);
    mainPeers.BufferEditor = &bufferEditForm;
    mainPeers.Splash = &splashScreen;
    TBufferEditForm::Peers editorPeers;
    editorPeers.BufferRange = [&mainForm] { return BufferRangeOf(mainForm); };
    dialogs.Connect(
        mainPeers, editorPeers, [&mainForm] { return BufferRangeOf(mainForm).End; },
        mainForm.findChild<QAction*>("MasterConfig"));
    mainForm.SetPeers(std::move(mainPeers));
    editorPeers.BuildRecentFilesMenu = [&mainForm] { mainForm.BuildRecentFilesMenu(); };
    bufferEditForm.SetPeers(std::move(editorPeers));
}

} // namespace

int RunProgram(int argc, char** argv) {
    TApplication application(argc, argv);
    InstallQtMessageBoxes();
    // The forms belong to the application: they outlive the globals and go after them.
    std::unique_ptr<TMainForm> mainForm;
    std::unique_ptr<TSplashScreen> splashScreen;
    std::unique_ptr<TBufferEditForm> bufferEditForm;
    std::unique_ptr<TDevSelectForm> devSelectForm;
    std::unique_ptr<TDialogForms> dialogs;
    std::unique_ptr<TFancyMsg> fancyMsg;
    std::unique_ptr<TDevNoteForm> devNoteForm;
    std::unique_ptr<TDevRecTreeForm> devRecTreeForm;
    try {
        CreateGlobals(argc, argv);
        // The forms, in their order; the first is the main window.
        mainForm = std::make_unique<TMainForm>();
        splashScreen = std::make_unique<TSplashScreen>();
        bufferEditForm = std::make_unique<TBufferEditForm>();
        devSelectForm = std::make_unique<TDevSelectForm>();
        dialogs = std::make_unique<TDialogForms>();
        fancyMsg = std::make_unique<TFancyMsg>();
        devNoteForm = std::make_unique<TDevNoteForm>();
        devRecTreeForm = std::make_unique<TDevRecTreeForm>();
        devSelectForm->SetPeers({mainForm.get(), devNoteForm.get(), devRecTreeForm.get()});
        ConnectForms(*mainForm, *splashScreen, *bufferEditForm, *devSelectForm, *dialogs);
        application.Run(*mainForm);
        DestroyGlobals();
    } catch (...) {
        // The globals stay as they are, so the session file keeps what was saved before.
        TApplication::ShowCurrentException();
    }
    return 0;
}

} // namespace zuv::ui

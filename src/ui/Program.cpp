#include "ui/Program.h"

#include <QAction>
#include <exception>
#include <memory>

#include "framework/Globals.h"
#include "ui/QtMessageBoxes.h"
#include "ui/TApplication.h"
#include "ui/TBufferEditForm.h"
#include "ui/TDialogForms.h"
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

void ConnectForms(TMainForm& mainForm, TSplashScreen& splashScreen, TBufferEditForm& bufferEditForm,
                  TDialogForms& dialogs) {
    TMainForm::Peers mainPeers;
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
    std::unique_ptr<TDialogForms> dialogs;
    try {
        CreateGlobals(argc, argv);
        // The forms, in their order; the first is the main window.
        mainForm = std::make_unique<TMainForm>();
        splashScreen = std::make_unique<TSplashScreen>();
        bufferEditForm = std::make_unique<TBufferEditForm>();
        dialogs = std::make_unique<TDialogForms>();
        ConnectForms(*mainForm, *splashScreen, *bufferEditForm, *dialogs);
        application.Run(*mainForm);
        DestroyGlobals();
    } catch (const std::exception& error) {
        // The globals stay as they are, so the session file keeps what was saved before.
        TApplication::ShowException(error);
    }
    return 0;
}

} // namespace zuv::ui

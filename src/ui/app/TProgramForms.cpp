/*
 * Builds every form of the program and wires them together through peer records of callbacks and
 * references. The callbacks capture this and reach forms through the owning pointers only when
 * called, so they may name forms not yet made. The references in MainPeers and DevSelectPeers are
 * taken at once, so those forms must exist by then.
 */
#include "ui/app/TProgramForms.h"

#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/devselect/TDevNoteForm.h"
#include "ui/devselect/TDevRecTreeForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/dialogs/TConfigForm.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/dialogs/TFancyMsg.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TSplashScreen.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// The main window's buffer range, as its two buffer fields hold it.
TAddressRange BufferRangeOf(const TMainForm& mainForm) {
    // The fields are found by object name; a field that cannot be found reads as 0.
    const auto* start = mainForm.findChild<THexEdit*>("BuffOffsetStart");
    const auto* end = mainForm.findChild<THexEdit*>("BuffOffsetEnd");
    return {start ? start->GetValue() : 0, end ? end->GetValue() : 0};
}

} // namespace

// The dialogs' range callback and the editor's peers read mainForm_ only when called, which is
// after the main form exists.
TProgramForms::TProgramForms()
    : splashScreen_(std::make_unique<TSplashScreen>()),
      dialogs_(std::make_unique<TDialogForms>([this] { return BufferRangeOf(*mainForm_).End; })),
      bufferEditForm_(std::make_unique<TBufferEditForm>(EditorPeers())),
      fancyMsg_(std::make_unique<TFancyMsg>()), devNoteForm_(std::make_unique<TDevNoteForm>()),
      devRecTreeForm_(std::make_unique<TDevRecTreeForm>()),
      mainForm_(std::make_unique<TMainForm>(MainPeers())),
      devSelectForm_(std::make_unique<TDevSelectForm>(DevSelectPeers())) {}

// Defaulted here, where the form types are complete, as unique_ptr's deleter needs.
TProgramForms::~TProgramForms() = default;

TBufferEditForm::Peers TProgramForms::EditorPeers() {
    // BufferRange reads the main window's two fields again on every call.
    return {
        .BufferRange = [this] { return BufferRangeOf(*mainForm_); },
        .BuildRecentFilesMenu = [this] { mainForm_->BuildRecentFilesMenu(); },
        .RunFillDialog = [this](auto preset) { return dialogs_->RunFillDialog(preset); },
        .RunSearchDialog = [this](auto preset) { return dialogs_->RunSearchDialog(preset); },
        .SearchRequest = [this] { return dialogs_->SearchRequest(); },
        .SetSearchStart = [this](uint32_t start) { dialogs_->SetSearchStart(start); },
        .RunCopyDialog = [this](auto preset) { return dialogs_->RunCopyDialog(preset); },
    };
}

TMainForm::Peers TProgramForms::MainPeers() {
    return {
        .AutoSelectDevice =
            [this](const std::shared_ptr<TProgDLL>& programmer) {
                // Sets the programmer before asking for the automatic selection, whose answer is
                // passed back.
                devSelectForm_->SetProgrammer(programmer);
                return devSelectForm_->AutoSelectDevice();
            },
        .ChooseSplits =
            [this](const TDevGeometry& geometry) { return dialogs_->ChooseSplits(geometry); },
        .ShowPreferences = [this] { dialogs_->Config().exec(); },
        .BufferEditor = *bufferEditForm_,
        .Splash = *splashScreen_,
        .DeviceNotes = *devNoteForm_,
    };
}

TDevSelectForm::Peers TProgramForms::DevSelectPeers() {
    return {
        .MainForm = *mainForm_,
        .NoteForm = *devNoteForm_,
        .TreeForm = *devRecTreeForm_,
    };
}

} // namespace zuv::ui

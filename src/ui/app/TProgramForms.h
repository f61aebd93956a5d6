#pragma once
// The program's forms, made once at start-up after the global objects, which they use, and put
// together here, in one place: each form is made with the forms and dialogs it works with, and a
// form made without one that it needs throws std::logic_error, which ends the start.
#include <memory>

#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/mainwindow/TMainForm.h"

namespace zuv::ui {

class TSplashScreen;
class TDialogForms;
class TFancyMsg;
class TDevNoteForm;
class TDevRecTreeForm;

class TProgramForms {
public:
    TProgramForms();
    ~TProgramForms();
    TProgramForms(const TProgramForms&) = delete;
    TProgramForms& operator=(const TProgramForms&) = delete;

    TMainForm& MainForm() const { return *mainForm_; }
    TSplashScreen& SplashScreen() const { return *splashScreen_; }
    TBufferEditForm& BufferEditForm() const { return *bufferEditForm_; }
    TDevSelectForm& DevSelectForm() const { return *devSelectForm_; }
    TDialogForms& Dialogs() const { return *dialogs_; }
    TDevNoteForm& DevNoteForm() const { return *devNoteForm_; }

private:
    // What each form works with, filled once here.
    TBufferEditForm::Peers EditorPeers();
    TMainForm::Peers MainPeers();
    TDevSelectForm::Peers DevSelectPeers();

    // Made in this order, each after the forms it holds. The buffer editor and the dialogs call
    // back into the main window, made later: they reach it through this object, which holds it
    // before any of their commands can run.
    std::unique_ptr<TSplashScreen> splashScreen_;
    std::unique_ptr<TDialogForms> dialogs_;
    std::unique_ptr<TBufferEditForm> bufferEditForm_;
    std::unique_ptr<TFancyMsg> fancyMsg_;
    std::unique_ptr<TDevNoteForm> devNoteForm_;
    std::unique_ptr<TDevRecTreeForm> devRecTreeForm_;
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TDevSelectForm> devSelectForm_;
};

} // namespace zuv::ui

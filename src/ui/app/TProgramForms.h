#pragma once
// The program's forms, made in their order with the main window first, and wired to each other
// as the program runs them. They are made after the global objects, which they use.
#include <memory>

namespace zuv::ui {

class TMainForm;
class TSplashScreen;
class TBufferEditForm;
class TDevSelectForm;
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
    TBufferEditForm& BufferEditForm() const { return *bufferEditForm_; }
    TDevSelectForm& DevSelectForm() const { return *devSelectForm_; }
    TDialogForms& Dialogs() const { return *dialogs_; }
    TDevNoteForm& DevNoteForm() const { return *devNoteForm_; }

private:
    void Connect();

    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TSplashScreen> splashScreen_;
    std::unique_ptr<TBufferEditForm> bufferEditForm_;
    std::unique_ptr<TDevSelectForm> devSelectForm_;
    std::unique_ptr<TDialogForms> dialogs_;
    std::unique_ptr<TFancyMsg> fancyMsg_;
    std::unique_ptr<TDevNoteForm> devNoteForm_;
    std::unique_ptr<TDevRecTreeForm> devRecTreeForm_;
};

} // namespace zuv::ui

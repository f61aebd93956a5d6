#include "ui/Program.h"

#include <exception>
#include <memory>

#include "framework/Globals.h"
#include "ui/QtMessageBoxes.h"
#include "ui/TApplication.h"
#include "ui/TMainForm.h"

namespace zuv::ui {

int RunProgram(int argc, char** argv) {
    TApplication application(argc, argv);
    InstallQtMessageBoxes();
    // The forms belong to the application: they outlive the globals and go after them.
    std::unique_ptr<TMainForm> mainForm;
    try {
        CreateGlobals(argc, argv);
        // The forms, in their order; the first is the main window.
        mainForm = std::make_unique<TMainForm>();
        application.Run(*mainForm);
        DestroyGlobals();
    } catch (const std::exception& error) {
        // The globals stay as they are, so the session file keeps what was saved before.
        TApplication::ShowException(error);
    }
    return 0;
}

} // namespace zuv::ui

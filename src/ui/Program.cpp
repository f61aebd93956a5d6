#include "ui/Program.h"

#include <memory>

#include "framework/Globals.h"
#include "ui/QtMessageBoxes.h"
#include "ui/TApplication.h"
#include "ui/TMainForm.h"
#include "ui/TProgramForms.h"

namespace zuv::ui {

int RunProgram(int argc, char** argv) {
    TApplication application(argc, argv);
    InstallQtMessageBoxes();
    // The forms belong to the application: they outlive the globals and go after them.
    std::unique_ptr<TProgramForms> forms;
    try {
        CreateGlobals(argc, argv);
        forms = std::make_unique<TProgramForms>();
        application.Run(forms->MainForm());
        DestroyGlobals();
    } catch (...) {
        // The globals stay as they are, so the session file keeps what was saved before.
        TApplication::ShowCurrentException();
    }
    return 0;
}

} // namespace zuv::ui

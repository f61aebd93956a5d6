#include "ui/app/Program.h"

#include <memory>

#include "framework/globals/Globals.h"
#include "ui/app/QtMessageBoxes.h"
#include "ui/app/TApplication.h"
#include "ui/app/TProgramForms.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/WholeOnScreen.h"

namespace zuv::ui {

int RunProgram(int argc, char** argv) {
    TApplication application(argc, argv);
    InstallQtMessageBoxes();
    KeepWindowsOnScreen();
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

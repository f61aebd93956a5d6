#include "ui/Program.h"

#include <QApplication>
#include <exception>

#include "framework/Globals.h"
#include "platform/MessageBox.h"
#include "ui/QtMessageBoxes.h"

namespace zuv::ui {

int RunProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    InstallQtMessageBoxes();
    try {
        CreateGlobals(argc, argv);
        // The forms and the message loop come here.
        DestroyGlobals();
    } catch (const std::exception& error) {
        // The globals stay as they are, so the session file keeps what was saved before.
        platform::ShowMessageBox(error.what(), QApplication::applicationName().toStdString(),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Error);
    }
    return 0;
}

} // namespace zuv::ui

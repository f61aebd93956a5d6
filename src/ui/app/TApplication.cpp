#include "ui/app/TApplication.h"

#include <QWidget>
#include <utility>

#include "platform/MessageBox.h"
#include "zuv/Guard.h"

namespace zuv::ui {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// Every event arrives here: an exception a handler raises unwinds through the frames of Qt that
// delivered the event up to this point and is caught here, so that it never reaches the event
// loop, which cannot go on past it.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (loopRunning_)
            ShowCurrentException();
        else if (!pending_)
            pending_ = std::current_exception();
    }
    return false;
}

int TApplication::Run(QWidget& mainWindow) {
    mainWindow.show();
    if (pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
    loopRunning_ = true;
    const int result = exec();
    loopRunning_ = false;
    return result;
}

void TApplication::ShowCurrentException() {
    platform::ShowMessageBox(CurrentExceptionText(), applicationName().toStdString(),
                             platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

} // namespace zuv::ui

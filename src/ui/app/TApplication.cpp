#include "ui/app/TApplication.h"

#include <QWidget>
#include <utility>

#include "platform/MessageBox.h"
#include "zuv/Guard.h"

namespace zuv::ui {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// Exceptions must not cross Qt's own frames: they are caught here, where every event arrives.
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

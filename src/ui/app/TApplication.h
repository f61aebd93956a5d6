#pragma once
// The application object: shows the main window and runs the message loop. An exception that an
// event handler raises inside the loop is shown in a message box and the loop goes on; one raised
// before the loop (by the main window's first showing) ends the run. A command that must finish
// its own work after a failure runs through Attempt, which shows the failure in the same box.
#include <QApplication>
#include <exception>

namespace zuv::ui {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    // Shows the main window, then runs the loop until it closes; rethrows an exception of the
    // first showing.
    int Run(QWidget& mainWindow);
    // Runs the command; whatever it throws is shown and goes no further. True when it ran
    // through.
    template <class Command> static bool Attempt(Command&& command) {
        try {
            command();
            return true;
        } catch (...) {
            ShowCurrentException();
            return false;
        }
    }
    // The message of the exception being handled, whatever its type, in a box captioned with the
    // application's title; only inside a catch block.
    static void ShowCurrentException();

private:
    bool loopRunning_ = false;
    std::exception_ptr pending_;
};

} // namespace zuv::ui

#pragma once
// The application object: shows the main window and runs the message loop. An exception that an
// event handler raises inside the loop is shown in a message box and the loop goes on; one raised
// before the loop (by the main window's first showing) ends the run.
#include <QApplication>
#include <exception>
#include <string>

namespace zuv::ui {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    // Shows the main window, then runs the loop until it closes; rethrows an exception of the
    // first showing.
    int Run(QWidget& mainWindow);
    // The exception's message in a box captioned with the application's title.
    static void ShowException(const std::exception& error);
    // The same for the exception being handled, whatever its type; only inside a catch block.
    static void ShowCurrentException();

private:
    static void ShowText(const std::string& message);

    bool loopRunning_ = false;
    std::exception_ptr pending_;
};

} // namespace zuv::ui

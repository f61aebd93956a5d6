#pragma once
// A window of another program, as far as the X server and the window manager can tell: made over
// a connection of its own, placed where it asks to be, shown at once and gone with the object.
#include <QRect>
#include <memory>

namespace zuv::test {

class OtherProgramWindow {
public:
    // The place is in the screen's pixels. Throws std::runtime_error when the display named by
    // DISPLAY cannot be opened.
    explicit OtherProgramWindow(const QRect& place);
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    // Asks the window manager to minimise the window, as the button on its title bar does.
    void Minimise();

private:
    struct TConnection;
    std::unique_ptr<TConnection> connection_;
};

} // namespace zuv::test

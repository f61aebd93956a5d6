/*
 * Makes a plain X window over its own Xlib connection to the display in DISPLAY, apart from Qt's,
 * so the window manager treats it as another client. The constructor creates, hints, names and
 * maps the window, and the destructor destroys it before closing the connection. TConnection keeps
 * the Xlib types out of the header.
 */
#include "e2e/OtherProgramWindow.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zuv::test {

struct OtherProgramWindow::TConnection {
    Display* Server = nullptr;
    Window Id = 0;
};

OtherProgramWindow::OtherProgramWindow(const QRect& place)
    : connection_(std::make_unique<TConnection>()) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("the display cannot be opened for another program's window");
    connection_->Server = display;
    const int screen = DefaultScreen(display);
    connection_->Id = XCreateSimpleWindow(display, RootWindow(display, screen), place.x(),
                                          place.y(), static_cast<unsigned>(place.width()),
                                          static_cast<unsigned>(place.height()), 0,
                                          BlackPixel(display, screen), WhitePixel(display, screen));
    // Where the person put it: the window manager places it there as asked.
    XSizeHints hints{};
    // USPosition and USSize mark the place as the user's choice, which window managers honour
    // instead of placing the window themselves.
    hints.flags = USPosition | USSize;
    hints.x = place.x();
    hints.y = place.y();
    hints.width = place.width();
    hints.height = place.height();
    XSetWMNormalHints(display, connection_->Id, &hints);
    XStoreName(display, connection_->Id, "Another program");
    XMapRaised(display, connection_->Id);
    // Flushes so the requests reach the server now; nothing else on this connection would send
    // them.
    XFlush(display);
}

void OtherProgramWindow::Minimise() {
    // XIconifyWindow sends the window manager a WM_CHANGE_STATE request rather than unmapping the
    // window itself.
    XIconifyWindow(connection_->Server, connection_->Id, DefaultScreen(connection_->Server));
    XFlush(connection_->Server);
}

OtherProgramWindow::~OtherProgramWindow() {
    XDestroyWindow(connection_->Server, connection_->Id);
    XCloseDisplay(connection_->Server);
}

} // namespace zuv::test

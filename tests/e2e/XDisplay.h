#pragma once
// The X server connection under Qt's, for the tests that ask the X server what a person sees.
// Include after Qt's headers: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>

namespace zuv::test {

// The application's X display, or null on another platform.
Display* XDisplayOfApplication();

// The window's ancestor just below the root: the frame a window manager put around it (the
// window itself when none did); 0 when the window is gone.
Window FrameOf(Display* display, Window window);

} // namespace zuv::test

/*
 * Drives the X server's pointer through XTest so that clicks and drags reach the program the way a
 * person's would. Each public call turns widget coordinates into device pixels with OnScreen, then
 * PointAt moves the pointer there and checks that the frame under it is the one holding the
 * widget's top-level window. Only then does ClickAt or DragOnScreen press and release buttons.
 * Every call needs the application's X display and returns "" on success, else a reason.
 */
#include "e2e/PointerClick.h"

#include <QWidget>

#include "e2e/WindowFrames.h"
#include "e2e/XDisplay.h"
#include <X11/extensions/XTest.h>

namespace zuv::test {

namespace {

// Steps of a drag, so that the program sees the pointer move with the button held.
constexpr int DragSteps = 8;

// The frame on top of all others at the pointer's place.
Window FrameUnderPointer(Display* display) {
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    // Asked on the root window, XQueryPointer reports in child the root's direct child under the
    // pointer, which is the top-level frame, so it is compared with FrameOf rather than with the
    // widget's own window.
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                  &buttons);
    return child;
}

// The screen counts in device pixels, the widgets in scaled ones.
QPoint OnScreen(const QWidget& widget, QPoint at) {
    // Example: a widget point that maps to global 100,50 at ratio 1.5 becomes screen point 150,75.
    return (QPointF(widget.mapToGlobal(at)) * widget.devicePixelRatioF()).toPoint();
}

// Moves the pointer to the place of the screen; "" when the window's frame lies on top there,
// else why not.
std::string PointAt(Display* display, const QWidget& window, QPoint place) {
    XTestFakeMotionEvent(display, -1, place.x(), place.y(), CurrentTime);
    // Waiting for the server makes the query below see the pointer at its new place rather than
    // the old one.
    XSync(display, False);
    if (FrameUnderPointer(display) != FrameOf(display, window.window()->winId()))
        return "another window lies on top of it at " + std::to_string(place.x()) + "," +
               std::to_string(place.y());
    return "";
}

std::string ClickAt(const QWidget& window, QPoint place, PointerButton button, int clicks) {
    Display* display = XDisplayOfApplication();
    if (!display)
        return "no X display for a real click";
    const std::string refused = PointAt(display, window, place);
    if (!refused.empty())
        return refused;
    // The enum values 1 to 3 are used directly as X button numbers.
    const auto number = static_cast<unsigned int>(button);
    for (int i = 0; i < clicks; ++i) {
        // One press and release per click, so 2 gives a double click; zero or fewer clicks sends
        // nothing and still returns "".
        XTestFakeButtonEvent(display, number, True, CurrentTime);
        XTestFakeButtonEvent(display, number, False, CurrentTime);
    }
    XFlush(display);
    return "";
}

} // namespace

std::string ClickOnScreen(const QWidget& widget, std::optional<QPoint> at, PointerButton button,
                          int clicks) {
    return ClickAt(widget, OnScreen(widget, at.value_or(widget.rect().center())), button, clicks);
}

std::string ClickOnTitleBar(const QWidget& window) {
    const QRect frame = FrameOnScreen(window);
    const QRect inside = AreaOnScreen(window);
    // A client area starting at or above the frame's top means the window manager drew no bar
    // above it.
    if (inside.top() <= frame.top())
        return "no title bar over the window";
    // Midway between frame top and client top: for a frame top of 100 and a client top of 130, y
    // is 115.
    return ClickAt(window, QPoint(frame.center().x(), (frame.top() + inside.top()) / 2),
                   PointerButton::Left, 1);
}

std::string DragOnScreen(const QWidget& widget, QPoint from, QPoint to) {
    Display* display = XDisplayOfApplication();
    if (!display)
        return "no X display for a real drag";
    const std::string refused = PointAt(display, widget, OnScreen(widget, from));
    if (!refused.empty())
        return refused;
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    for (int step = 1; step <= DragSteps; ++step) {
        // Example: from 0,0 to 80,0 moves 10 widget pixels per step, and step 8 lands exactly on
        // the destination.
        const QPoint place = OnScreen(widget, from + (to - from) * step / DragSteps);
        XTestFakeMotionEvent(display, -1, place.x(), place.y(), CurrentTime);
        // Syncing at each step delivers every motion separately while the button is held.
        XSync(display, False);
    }
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
    return "";
}

void PointerAside() {
    Display* display = XDisplayOfApplication();
    if (!display)
        return;
    const int screen = DefaultScreen(display);
    // The last pixel on each axis, so the pointer stays on the screen.
    XTestFakeMotionEvent(display, -1, DisplayWidth(display, screen) - 1,
                         DisplayHeight(display, screen) - 1, CurrentTime);
    XFlush(display);
}

} // namespace zuv::test

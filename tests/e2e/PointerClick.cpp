#include "e2e/PointerClick.h"

#include <QWidget>

#include "e2e/WindowFrames.h"
#include "e2e/XDisplay.h"
#include <X11/extensions/XTest.h>

namespace zuv::test {

namespace {

// The frame on top of all others at the pointer's place.
Window FrameUnderPointer(Display* display) {
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                  &buttons);
    return child;
}

// Clicks at the place of the screen when the window's frame lies on top there.
std::string ClickAt(const QWidget& window, QPoint place) {
    Display* display = XDisplayOfApplication();
    if (!display)
        return "no X display for a real click";
    XTestFakeMotionEvent(display, -1, place.x(), place.y(), CurrentTime);
    XSync(display, False);
    if (FrameUnderPointer(display) != FrameOf(display, window.window()->winId()))
        return "another window lies on top of it at " + std::to_string(place.x()) + "," +
               std::to_string(place.y());
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
    return "";
}

} // namespace

std::string ClickOnScreen(const QWidget& widget) {
    // The screen counts in device pixels, the widgets in scaled ones.
    const QPointF middle =
        QPointF(widget.mapToGlobal(widget.rect().center())) * widget.devicePixelRatioF();
    return ClickAt(widget, middle.toPoint());
}

std::string ClickOnTitleBar(const QWidget& window) {
    const QRect frame = FrameOnScreen(window);
    const QRect inside = AreaOnScreen(window);
    if (inside.top() <= frame.top())
        return "no title bar over the window";
    return ClickAt(window, QPoint(frame.center().x(), (frame.top() + inside.top()) / 2));
}

} // namespace zuv::test

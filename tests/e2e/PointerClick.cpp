#include "e2e/PointerClick.h"

#include <QWidget>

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

} // namespace

std::string ClickOnScreen(const QWidget& widget) {
    Display* display = XDisplayOfApplication();
    if (!display)
        return "no X display for a real click";
    // The screen counts in device pixels, the widgets in scaled ones.
    const QPointF middle =
        QPointF(widget.mapToGlobal(widget.rect().center())) * widget.devicePixelRatioF();
    const int x = qRound(middle.x());
    const int y = qRound(middle.y());
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    if (FrameUnderPointer(display) != FrameOf(display, widget.window()->winId()))
        return "another window lies on top of it at " + std::to_string(x) + "," + std::to_string(y);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
    return "";
}

} // namespace zuv::test

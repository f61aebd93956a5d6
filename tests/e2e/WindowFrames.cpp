/*
 * Asks the X server, over the application's own display connection, where a widget's top-level
 * window and its frame lie on screen, whether it is viewable, and whether a shown window higher in
 * the stacking order overlaps it. It can also ask for the window to be iconified. Each function
 * gives an empty rectangle or false when there is no connection or an X call it needs fails.
 */
#include "e2e/WindowFrames.h"

#include <QWidget>

#include "e2e/XDisplay.h"

namespace zuv::test {

namespace {

// Where the window lies on the screen when a person sees it there; empty when not.
QRect ShownArea(Display* display, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable ||
        a.c_class != InputOutput || a.override_redirect)
        return {};
    // The border counts on both sides: a 100x50 window with a 1-pixel border gives 102x52.
    return QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}

} // namespace

QRect FrameOnScreen(const QWidget& widget) {
    Display* display = XDisplayOfApplication();
    if (!display)
        return {};
    const Window frame = FrameOf(display, widget.window()->winId());
    Window root = 0;
    Window child = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!frame || !XGetGeometry(display, frame, &root, &x, &y, &width, &height, &border, &depth))
        return {};
    // XGetGeometry gives the frame's place relative to its parent, so the origin is translated to
    // root coordinates; the size leaves the border out.
    XTranslateCoordinates(display, frame, root, 0, 0, &x, &y, &child);
    return QRect(x, y, static_cast<int>(width), static_cast<int>(height));
}

QRect AreaOnScreen(const QWidget& widget) {
    Display* display = XDisplayOfApplication();
    XWindowAttributes a;
    if (!display || !XGetWindowAttributes(display, widget.window()->winId(), &a))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, widget.window()->winId(), a.root, 0, 0, &x, &y, &child);
    return QRect(x, y, a.width, a.height);
}

bool ShownOnScreen(const QWidget& widget) {
    Display* display = XDisplayOfApplication();
    XWindowAttributes a;
    // internalWinId, unlike winId, creates no native window for a widget that has none; such a
    // widget counts as not shown.
    return display && widget.window()->internalWinId() &&
           XGetWindowAttributes(display, widget.window()->internalWinId(), &a) &&
           a.map_state == IsViewable;
}

bool MinimiseOnScreen(const QWidget& widget) {
    Display* display = XDisplayOfApplication();
    // XIconifyWindow only sends a request to the window manager, and the flush sends it at once;
    // true means it was asked, not that the window is minimised.
    const bool asked =
        display && XIconifyWindow(display, widget.window()->winId(), DefaultScreen(display));
    if (display)
        XFlush(display);
    return asked;
}

QRect XScreenArea() {
    Display* display = XDisplayOfApplication();
    if (!display)
        return {};
    const int screen = DefaultScreen(display);
    return QRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
}

bool CoveredInStack(const QWidget& widget) {
    Display* display = XDisplayOfApplication();
    if (!display)
        return false;
    const Window frame = FrameOf(display, widget.window()->winId());
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!frame ||
        !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    // The root's children from the bottom of the stack up.
    const QRect area = ShownArea(display, frame);
    bool above = false;
    bool covered = false;
    for (unsigned int i = 0; i < count && !covered; ++i) {
        // Only windows later in the list, that is above the frame, count. A window that is not
        // viewable gives an empty area that intersects nothing, so a frame that is not viewable is
        // never covered.
        covered = above && ShownArea(display, children[i]).intersects(area);
        above = above || children[i] == frame;
    }
    if (children)
        XFree(children);
    return covered;
}

} // namespace zuv::test

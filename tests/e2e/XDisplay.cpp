/*
 * Reaches the Xlib display beneath Qt's X11 connection, and climbs from a window through its
 * parents to the child of the root, which is the frame a window manager drew.
 */
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "e2e/XDisplay.h"

namespace zuv::test {

Display* XDisplayOfApplication() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

Window FrameOf(Display* display, Window window) {
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // A failed query, as for a window already gone, ends the climb with 0.
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

} // namespace zuv::test

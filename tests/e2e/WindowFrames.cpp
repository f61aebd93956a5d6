#include "WindowFrames.h"

#include <QWidget>

#include "XDisplay.h"

namespace zuv::test {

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
    XTranslateCoordinates(display, frame, root, 0, 0, &x, &y, &child);
    return QRect(x, y, static_cast<int>(width), static_cast<int>(height));
}

QRect XScreenArea() {
    Display* display = XDisplayOfApplication();
    if (!display)
        return {};
    const int screen = DefaultScreen(display);
    return QRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
}

} // namespace zuv::test

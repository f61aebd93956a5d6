#include "ui/widgets/WholeOnScreen.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "ui/widgets/TOnScreenGuard.h"

namespace zuv::ui {

namespace {

qint64 Overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64{common.width()} * common.height();
}

QRect ScreenHoldingMost(const QRect& frame, const QList<QRect>& screens) {
    const auto most =
        std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
            return Overlap(frame, a) < Overlap(frame, b);
        });
    return Overlap(frame, *most) > 0 ? *most : screens.front();
}

// The nearest start that keeps [start, start + size) inside the screen's span; a window larger
// than the screen starts at the screen's start.
int Within(int start, int size, int screenStart, int screenSize) {
    return std::max(screenStart, std::min(start, screenStart + screenSize - size));
}

} // namespace

QRect WholeOnScreen(const WindowShape& window, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return window.Area;
    const QMargins& m = window.Frame;
    QRect frame = window.Area.marginsAdded(m);
    const QRect screen = ScreenHoldingMost(frame, screens);
    if (window.Smallest.isValid()) {
        const QSize room = screen.size().shrunkBy(m);
        frame.setSize(
            frame.size().shrunkBy(m).boundedTo(room).expandedTo(window.Smallest).grownBy(m));
    }
    frame.moveLeft(Within(frame.left(), frame.width(), screen.left(), screen.width()));
    frame.moveTop(Within(frame.top(), frame.height(), screen.top(), screen.height()));
    return frame.marginsRemoved(m);
}

void KeepWindowsOnScreen() {
    // One guard for the application's lifetime; a new application gets a new one.
    static QPointer<TOnScreenGuard> guard;
    if (!guard && QCoreApplication::instance())
        guard = new TOnScreenGuard(QCoreApplication::instance());
}

} // namespace zuv::ui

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

int Shrunk(int size, int minimum, int room) {
    return std::min(size, std::max(minimum, room));
}

} // namespace

QRect WholeOnScreen(const WindowShape& window, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return window.Area;
    const QMargins& m = window.Frame;
    QRect frame = window.Area.marginsAdded(m);
    const QRect screen = ScreenHoldingMost(frame, screens);
    if (window.Sizeable) {
        frame.setWidth(Shrunk(window.Area.width(), window.Minimum.width(),
                              screen.width() - m.left() - m.right()) +
                       m.left() + m.right());
        frame.setHeight(Shrunk(window.Area.height(), window.Minimum.height(),
                               screen.height() - m.top() - m.bottom()) +
                        m.top() + m.bottom());
    }
    if (frame.right() > screen.right() || frame.bottom() > screen.bottom())
        frame.moveTopLeft(screen.topLeft());
    frame.moveLeft(std::max(frame.left(), screen.left()));
    frame.moveTop(std::max(frame.top(), screen.top()));
    return frame.marginsRemoved(m);
}

void KeepWindowsOnScreen() {
    // One guard for the application's lifetime; a new application gets a new one.
    static QPointer<TOnScreenGuard> guard;
    if (!guard && QCoreApplication::instance())
        guard = new TOnScreenGuard(QCoreApplication::instance());
}

} // namespace zuv::ui

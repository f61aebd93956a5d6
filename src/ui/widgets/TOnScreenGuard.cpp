#include "ui/widgets/TOnScreenGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/WholeOnScreen.h"

namespace zuv::ui {

namespace {

// Set on a window between its showing and the window manager's frame around it.
const char* const FramePending = "zuvFramePending";

// The program's own windows; menus, tool tips and the like are placed by Qt itself.
QWidget* GuardedWindow(const QWindow& handle) {
    QWidget* window = handle.handle() ? QWidget::find(handle.winId()) : nullptr;
    if (!window || !window->isWindow() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return nullptr;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop ? nullptr : window;
}

// A window as large as the screen gives up the room its frame takes, no more: most forms place
// their controls by hand, and a smaller window would cut them. It keeps its minimum size (a
// fixed-size window its own) and the width its caption needs, and never grows.
QSize Smallest(const QWidget& window, const QMargins& frame) {
    return window.size()
        .shrunkBy(frame)
        .expandedTo(window.minimumSize())
        .expandedTo({DialogUnits::TitleWidth(window), 0})
        .boundedTo(window.size());
}

} // namespace

TOnScreenGuard::TOnScreenGuard(QCoreApplication* application) : QObject(application) {
    application->installEventFilter(this);
}

bool TOnScreenGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Expose && type != QEvent::Move)
        return false;
    auto* handle = qobject_cast<QWindow*>(watched);
    QWidget* window = handle ? GuardedWindow(*handle) : nullptr;
    if (!window)
        return false;
    // A window's own show event comes before it appears, after its form placed it.
    if (type == QEvent::Show)
        Showing(*handle, *window);
    else if (handle->property(FramePending).toBool())
        Framed(*handle, *window);
    return false;
}

void TOnScreenGuard::Showing(QWindow& handle, QWidget& window) {
    const QMargins frame = handle.frameMargins();
    Fit(window, frame.isNull() ? KnownFrame() : frame);
    handle.setProperty(FramePending, frame.isNull());
}

// The window manager draws the same frame around the program's windows: one that is up tells
// the frame of one about to show.
QMargins TOnScreenGuard::KnownFrame() {
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const QWindow* handle = other->isVisible() ? other->windowHandle() : nullptr;
        if (handle && !handle->frameMargins().isNull())
            lastFrame_ = handle->frameMargins();
    }
    return lastFrame_;
}

void TOnScreenGuard::Framed(QWindow& handle, QWidget& window) {
    const QMargins frame = handle.frameMargins();
    if (frame.isNull())
        return;
    lastFrame_ = frame;
    handle.setProperty(FramePending, false);
    Fit(window, frame);
}

// A maximised or minimised window is the window manager's to place.
void TOnScreenGuard::Fit(QWidget& window, const QMargins& frame) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    const QRect area = WholeOnScreen({window.geometry(), frame, Smallest(window, frame)}, screens);
    if (area != window.geometry())
        window.setGeometry(area);
}

} // namespace zuv::ui

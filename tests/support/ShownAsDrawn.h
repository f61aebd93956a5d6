#pragma once
// What the screen shows of a widget: the pixels its window last put there, which lag behind the
// widget's state until the widget is repainted.
#include <QImage>
#include <QScreen>
#include <QWidget>

namespace zuv::test {

// Whether the screen shows the widget as the widget draws itself now.
inline bool ShownAsDrawnNow(QWidget& widget) {
    const QWidget& window = *widget.window();
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    const QImage onScreen =
        window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    return onScreen == widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace zuv::test

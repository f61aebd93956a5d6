#include "ui/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zuv::ui {

void CentreOnScreen(QWidget& form) {
    // Halves of the sizes, not centre points: an even size has no middle pixel, and the forms'
    // rule rounds both halves down.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        form.move(area.left() + area.width() / 2 - form.width() / 2,
                  area.top() + area.height() / 2 - form.height() / 2);
    }
}

} // namespace zuv::ui

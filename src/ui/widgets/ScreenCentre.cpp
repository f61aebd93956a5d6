#include "ui/widgets/ScreenCentre.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace zuv::ui {

namespace {

// Halves of the sizes, not centre points: an even size has no middle pixel, and the forms'
// rule rounds both halves down.
void CentreIn(QWidget& form, const QRect& area) {
    form.move(area.left() + area.width() / 2 - form.width() / 2,
              area.top() + area.height() / 2 - form.height() / 2);
}

// An owner that is not shown (a dialog made but not opened yet) is passed over for its own.
const QWidget* OpenerOf(const QWidget& form) {
    for (const QWidget* parent = form.parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->window()->isVisible())
            return parent->window();
        parent = parent->window();
    }
    const QWidget* active = QApplication::activeWindow();
    return active && active != &form && active->isVisible() ? active : nullptr;
}

} // namespace

void CentreOnScreen(QWidget& form) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        CentreIn(form, screen->geometry());
}

void CentreOverOpener(QWidget& form) {
    if (const QWidget* opener = OpenerOf(form))
        CentreIn(form, opener->frameGeometry());
    else
        CentreOnScreen(form);
}

} // namespace zuv::ui

#include "ui/app/TKeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>

namespace zuv::ui {

namespace {

// A window a person works in or answers: no menu, tooltip or splash screen.
bool IsPersonWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || !widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool Showing(const QWidget* window) {
    return window && window->isVisible();
}

} // namespace

TKeyboardReturn::TKeyboardReturn(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

QWidget* TKeyboardReturn::Asker() const {
    for (auto modal = modals_.rbegin(); modal != modals_.rend(); ++modal) {
        if (Showing(modal->first))
            return modal->first;
    }
    // Until it has the keyboard back, the window that asked last asks again: the window manager
    // may have activated another meanwhile.
    if (Showing(pending_))
        return pending_;
    if (Showing(worked_))
        return worked_;
    QWidget* active = QApplication::activeWindow();
    return Showing(active) ? active : nullptr;
}

bool TKeyboardReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowActivate || type == QEvent::Show || type == QEvent::Hide) &&
        IsPersonWindow(watched)) {
        auto& window = static_cast<QWidget&>(*watched);
        if (type == QEvent::WindowActivate && !window.isModal())
            worked_ = &window;
        else if (type == QEvent::Show && window.isModal())
            Shown(window);
        else if (type == QEvent::Hide)
            Hidden(window);
    }
    return QObject::eventFilter(watched, event);
}

void TKeyboardReturn::Shown(QWidget& window) {
    QWidget* asker = Asker();
    modals_.emplace_back(&window, asker);
}

// Given back once the events of the closing have run: the window manager and the toolkit act on
// the closing first, and a box that the asker shows next takes the keyboard itself.
void TKeyboardReturn::Hidden(QWidget& window) {
    const auto found = std::find_if(modals_.begin(), modals_.end(), [&window](const auto& modal) {
        return modal.first == &window;
    });
    if (found == modals_.end())
        return;
    pending_ = found->second;
    modals_.erase(found, modals_.end());
    QTimer::singleShot(0, this, &TKeyboardReturn::GiveBack);
}

// Not while a newer window that waits for an answer shows: that one keeps the keyboard.
void TKeyboardReturn::GiveBack() {
    QWidget* asker = std::exchange(pending_, nullptr);
    QWidget* modal = QApplication::activeModalWidget();
    if (!Showing(asker) || (Showing(modal) && modal != asker))
        return;
    worked_ = asker;
    asker->activateWindow();
}

} // namespace zuv::ui

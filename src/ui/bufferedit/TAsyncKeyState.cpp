/*
 * Keeps one object per application, owned by the QCoreApplication, whose event filter records the
 * Held and PressedSinceQuery bits of each Qt key code in a map. Query reads that map and clears
 * the pressed bit. Install has to run after the application object exists; until then nothing is
 * recorded and every Query gives 0.
 */
#include "ui/bufferedit/TAsyncKeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zuv::ui {

TAsyncKeyState* TAsyncKeyState::instance_ = nullptr;

void TAsyncKeyState::Install() {
    // A second call, or a call made before the application exists, does nothing.
    if (instance_ || !QCoreApplication::instance())
        return;
    instance_ = new TAsyncKeyState(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(instance_);
}

uint16_t TAsyncKeyState::Query(int key) {
    if (!instance_)
        return 0;
    const auto found = instance_->keys_.find(key);
    if (found == instance_->keys_.end())
        return 0;
    const uint16_t state = found->second;
    // Held is kept, so a key that is still down still reports Held on the next query.
    found->second &= ~PressedSinceQuery;
    return state;
}

bool TAsyncKeyState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        keys_[static_cast<QKeyEvent*>(event)->key()] = Held | PressedSinceQuery;
        break;
    case QEvent::KeyRelease: {
        // Auto-repeat sends release and press pairs while the key stays down.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            keys_[key->key()] &= ~Held;
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Releases that happen in another application never reach us.
        keys_.clear();
        break;
    default:
        break;
    }
    // The event is only observed, never consumed; it goes on to its target.
    return QObject::eventFilter(watched, event);
}

} // namespace zuv::ui

#include "ui/widgets/TTopWindowWatch.h"

#include <QApplication>
#include <QInputEvent>
#include <QTimer>

#include "ui/widgets/WindowCover.h"

namespace zuv::ui {

TTopWindowWatch::TTopWindowWatch(QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
}

// The window may outlive the application object at shut-down.
TTopWindowWatch::~TTopWindowWatch() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool TTopWindowWatch::OnTop() const {
    if (!window_.isVisible() || window_.isMinimized())
        return false;
    const std::optional<TStackingHistory::TStacking> stacking =
        press_ ? history_.Before(*press_) : feed_.Now();
    return !(stacking && CoveredInStacking(window_, *stacking).value_or(false));
}

bool TTopWindowWatch::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin: {
        const auto time = static_cast<uint32_t>(static_cast<QInputEvent*>(event)->timestamp());
        press_ = history_.WasPressed(time) ? std::optional(time) : std::nullopt;
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::TouchEnd:
        // A click's command runs when the release reaches its control; after that, and unless
        // another press came in meanwhile, no command is the press's.
        if (press_)
            QTimer::singleShot(0, this, [this, press = *press_] {
                if (press_ == press)
                    press_.reset();
            });
        break;
    default:
        break;
    }
    return false;
}

} // namespace zuv::ui

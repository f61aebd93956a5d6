#include "ui/widgets/TTopWindowWatch.h"

#include <QApplication>
#include <QInputEvent>
#include <QWidget>

namespace zuv::ui {

namespace {

bool IsInput(const QEvent& event) {
    return event.type() == QEvent::MouseButtonPress ||
           (event.type() == QEvent::KeyPress &&
            !static_cast<const QKeyEvent&>(event).isAutoRepeat());
}

} // namespace

TTopWindowWatch::TTopWindowWatch(QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
}

TTopWindowWatch::~TTopWindowWatch() {
    qApp->removeEventFilter(this);
}

bool TTopWindowWatch::OnTop() const {
    return window_.isActiveWindow() || inputsElsewhere_ <= 1;
}

bool TTopWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    const bool here = static_cast<QWidget*>(watched)->window() == &window_;
    if (here && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        inputsElsewhere_ = 0;
    } else if (IsInput(*event)) {
        const unsigned long time = static_cast<const QInputEvent*>(event)->timestamp();
        const bool seen = event == lastInput_ && time == lastInputTime_;
        lastInput_ = event;
        lastInputTime_ = time;
        if (here)
            inputsElsewhere_ = 0;
        else if (!seen && inputsElsewhere_ < 2)
            ++inputsElsewhere_;
    }
    return false;
}

} // namespace zuv::ui

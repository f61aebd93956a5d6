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

// The window may outlive the application object at shut-down.
TTopWindowWatch::~TTopWindowWatch() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool TTopWindowWatch::OnTop() const {
    return window_.isActiveWindow() || inputsElsewhere_ <= 1;
}

bool TTopWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool here = widget->window() == &window_;
    if (here && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        inputsElsewhere_ = 0;
    } else if (IsInput(*event)) {
        // An event that a control left to the controls around it reaches them as the same event.
        const bool passedOn = event == lastInput_ && lastReceiver_ && widget != lastReceiver_ &&
                              widget->isAncestorOf(lastReceiver_);
        lastInput_ = event;
        lastReceiver_ = widget;
        if (here)
            inputsElsewhere_ = 0;
        else if (!passedOn && inputsElsewhere_ < 2)
            ++inputsElsewhere_;
    }
    return false;
}

} // namespace zuv::ui

#include "ui/widgets/TTopWindowWatch.h"

#include <QApplication>
#include <QInputEvent>
#include <QWidget>
#include <QWindow>

#include "ui/widgets/WindowCover.h"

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

bool TTopWindowWatch::OnTop(const QWidget& pressedIn) const {
    const std::optional<bool> coveredByOthers = CoveredOnScreen(window_, &pressedIn);
    if (!coveredByOthers)
        return ActiveUntilThePress();
    if (*coveredByOthers)
        return false;
    return CoveredOnScreen(window_) == false || !coveredBefore_;
}

bool TTopWindowWatch::ActiveUntilThePress() const {
    return window_.isActiveWindow() || inputsElsewhere_ <= 1;
}

bool TTopWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (auto* handle = qobject_cast<QWindow*>(watched)) {
        // Another window of the program on the screen may lie over this one; a tool tip or a
        // menu, which comes and goes, does not.
        const Qt::WindowType type = handle->type();
        if (event->type() == QEvent::Show && type != Qt::ToolTip && type != Qt::Popup)
            appearing_.insert(handle);
        else if (event->type() == QEvent::Expose && handle->isExposed() &&
                 appearing_.remove(handle))
            LookAtTheScreen();
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool here = widget->window() == &window_;
    if (here && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        inputsElsewhere_ = 0;
        if (event->type() == QEvent::WindowActivate)
            LookAtTheScreen();
    } else if (IsInput(*event)) {
        CountInput(*widget, *event, here);
    }
    return false;
}

void TTopWindowWatch::CountInput(QWidget& widget, const QEvent& event, bool here) {
    // An event that a control left to the controls around it reaches them as the same event.
    const bool passedOn = &event == lastInput_ && lastReceiver_ && &widget != lastReceiver_ &&
                          widget.isAncestorOf(lastReceiver_);
    lastInput_ = &event;
    lastReceiver_ = &widget;
    if (here) {
        inputsElsewhere_ = 0;
        if (!passedOn)
            LookAtTheScreen();
    } else if (!passedOn && inputsElsewhere_ < 2) {
        ++inputsElsewhere_;
    }
}

void TTopWindowWatch::LookAtTheScreen() {
    if (const std::optional<bool> covered = CoveredOnScreen(window_))
        coveredBefore_ = *covered;
}

} // namespace zuv::ui

/*
 * A transparent child laid over its control draws a text field's focus frame while the control
 * holds the keyboard. An event filter on the control shows the child on FocusIn, hides it on
 * FocusOut and keeps it the control's size.
 */
#include "ui/widgets/TFocusMark.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zuv::ui {

TFocusMark::TFocusMark(QWidget& control) : QWidget(&control), control_(control) {
    // Clicks and wheel turns reach the control beneath; the mark stays hidden until the first
    // FocusIn.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    control.installEventFilter(this);
}

bool TFocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &control_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        // Every control gets one before it first shows.
        case QEvent::Resize:
            setGeometry(control_.rect());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFocusMark::paintEvent(QPaintEvent*) {
    QStyleOptionFrame option;
    option.initFrom(&control_);
    // The focus state is forced so that the style draws its focused frame.
    option.state |= QStyle::State_HasFocus;
    option.rect = rect();
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, &control_);
}

} // namespace zuv::ui

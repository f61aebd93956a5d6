#pragma once
// The mark of a control that holds the keyboard, for the controls whose style shows none then (a
// read-only text pane shows no caret, a grid no focus frame): the frame the style gives a text
// field that has the keyboard, drawn over the control's edge while it has the keyboard. It lets
// every click, wheel and tool tip through to the control.
#include <QWidget>

namespace zuv::ui {

class TFocusMark : public QWidget {
    Q_OBJECT
public:
    // Made as a child of the control, which owns it.
    explicit TFocusMark(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget& control_;
};

} // namespace zuv::ui

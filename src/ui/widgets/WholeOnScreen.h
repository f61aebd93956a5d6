#pragma once
// Every window of the program, each time it is shown, lies wholly on the screen that holds most
// of it: its frame, title bar included, not only its own area. Only a window that would lie off
// the screen moves, and one larger than the screen is made smaller when it can be.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace zuv::ui {

struct WindowShape {
    QRect Area;     // the window's own area
    QMargins Frame; // what the window manager draws around it
    QSize Minimum;  // the smallest own area it takes
    bool Sizeable = false;
};

// The window's own area once it lies wholly on the screen area (of those given, the first one
// when none holds any of it) that holds most of its frame. A frame past the right or bottom
// edge goes to the screen's top-left corner, as the forms' placement rule puts it; one past
// the left or top edge goes to that edge.
QRect WholeOnScreen(const WindowShape& window, const QList<QRect>& screens);

// From now on, every window of the application is kept on the screen each time it is shown,
// and again once the window manager has framed it. Later calls do nothing.
void KeepWindowsOnScreen();

} // namespace zuv::ui

#pragma once
// Every window of the program, each time it is shown, lies wholly on the screen that holds most
// of it: its frame, title bar included, not only its own area. Only a window that would lie off
// the screen moves; one larger than the screen shrinks to fit it, but never below the smallest
// size it may take, and then shows its top-left part, title bar first.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace zuv::ui {

struct WindowShape {
    QRect Area;     // the window's own area
    QMargins Frame; // what the window manager draws around it
    QSize Smallest; // the smallest its own area may be; invalid: it keeps its size
};

// The window's own area once it lies wholly on the screen area (of those given, the first one
// when none holds any of it) that holds most of its frame: a frame past an edge moves back to
// that edge and no further, so a window centred on one axis stays centred on it.
QRect WholeOnScreen(const WindowShape& window, const QList<QRect>& screens);

// From now on, every window of the application is kept on the screen each time it is shown,
// and again once the window manager has framed it. Later calls do nothing.
void KeepWindowsOnScreen();

} // namespace zuv::ui

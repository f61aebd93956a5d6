#pragma once
// Where the window manager put a window, as the X server has it: the frame it drew around the
// window (title bar and borders included), in the screen's pixels. Qt learns a frame late, or
// not at all for a window shown again, so the tests ask the X server.
#include <QRect>

class QWidget;

namespace zuv::test {

// The frame of the widget's window on the screen; the window's own area when nothing framed it,
// an empty rectangle without an X display.
QRect FrameOnScreen(const QWidget& widget);

// The window's own area on the screen, without the frame; empty without an X display.
QRect AreaOnScreen(const QWidget& widget);

// Whether the X server shows the widget's window: mapped, not minimised or hidden; false without
// an X display.
bool ShownOnScreen(const QWidget& widget);

// Asks the window manager to minimise the widget's window, as the button on its title bar does;
// false without an X display.
bool MinimiseOnScreen(const QWidget& widget);

// The whole X screen, in its pixels; empty without an X display.
QRect XScreenArea();

// Whether the X server stacks a shown window (not a menu or tool tip) over any part of the
// widget's frame; false without an X display.
bool CoveredInStack(const QWidget& widget);

} // namespace zuv::test

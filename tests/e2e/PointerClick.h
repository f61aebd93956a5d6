#pragma once
// A real click of the mouse through the X server (its XTest extension): the pointer moves to a
// place on the screen and the left button goes down and up there, so whatever window lies on top
// at that place gets the click, as it would get a person's.
#include <string>

class QWidget;

namespace zuv::test {

// Clicks at the middle of the widget as the screen shows it. Returns "" when the click was made,
// else why not: no X display, or another window lies on top of the widget's window there.
std::string ClickOnScreen(const QWidget& widget);

// Clicks at the middle of the title bar that the window manager drew over the window; "" or why
// not, as above.
std::string ClickOnTitleBar(const QWidget& window);

} // namespace zuv::test

#pragma once
// The mouse as the X server has it (its XTest extension): the pointer moves to a place on the
// screen and a button goes down and up there, so whatever window lies on top at that place gets
// the click, as it would get a person's.
#include <QPoint>
#include <optional>
#include <string>

class QWidget;

namespace zuv::test {

enum class PointerButton { Left = 1, Middle = 2, Right = 3 };

// Clicks the button the given number of times in a row (2 for a double click) at the place of
// the widget, its middle when none is given, as the screen shows it. Returns "" when the clicks
// were made, else why not: no X display, or another window lies on top of the widget's window
// there.
std::string ClickOnScreen(const QWidget& widget, std::optional<QPoint> at = std::nullopt,
                          PointerButton button = PointerButton::Left, int clicks = 1);

// Clicks at the middle of the title bar that the window manager drew over the window; "" or why
// not, as above.
std::string ClickOnTitleBar(const QWidget& window);

// Presses the left button at one place of the widget, moves the pointer to the other and lets go
// there; "" or why not, as for a click.
std::string DragOnScreen(const QWidget& widget, QPoint from, QPoint to);

// Moves the pointer to the screen's bottom right corner, away from the windows and their tool
// tips.
void PointerAside();

} // namespace zuv::test

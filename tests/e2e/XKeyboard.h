#pragma once
// The keyboard as the X server has it: the window the window manager made active, and real key
// presses (the XTest extension) that go to whichever window has the keyboard, as a person's do.
#include <string>

class QKeySequence;
class QWidget;

namespace zuv::test {

// Whether the window manager names the widget's window as the active one (_NET_ACTIVE_WINDOW).
bool ActiveOnScreen(const QWidget& widget);

// Presses and releases the key with its modifiers. Returns "" when it was pressed, else why not:
// no X display, or a key the keyboard has not.
std::string PressOnKeyboard(const QKeySequence& key);

} // namespace zuv::test

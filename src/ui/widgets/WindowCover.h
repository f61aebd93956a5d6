#pragma once
// What the window system shows of a window: whether other windows lie over part of it, read
// from the X server's stacking order of the frames the window manager draws. A platform without
// an X server (Qt's offscreen one) does not say.
#include <optional>

class QWidget;

namespace zuv::ui {

// Whether a window other than the one excepted lies over part of the window's frame on the
// screen, or the window is not on the screen at all (hidden, minimised); none when the window
// system does not tell. Menus and tool tips, which come and go, do not count.
std::optional<bool> CoveredOnScreen(const QWidget& window, const QWidget* except = nullptr);

} // namespace zuv::ui

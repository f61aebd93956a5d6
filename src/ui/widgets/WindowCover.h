#pragma once
// What the window system shows of a window: whether other windows lie over part of it, read from
// a stacking of the window manager's and the frames it draws as the X server has them. A
// platform without an X server (Qt's offscreen one) does not say.
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace zuv::ui {

// Whether a window that the stacking (client windows, bottom first) puts over the window lies
// over part of its frame on the screen, or the window is not on the screen at all (hidden,
// minimised); none when the window is not in the stacking or there is no X server.
std::optional<bool> CoveredInStacking(const QWidget& window, const std::vector<uint32_t>& stacking);

} // namespace zuv::ui

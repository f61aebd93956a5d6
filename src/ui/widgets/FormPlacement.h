#pragma once
// Keeps a window's position and size in the configuration store under its object name, as every
// form of the program does when it is hidden and shown again. Nothing happens without a store.
// Both ways use the window's own area, without the frame a window manager draws around it, so a
// window shown again comes back exactly where it was; a maximised window keeps its normal place.
// Wherever it is placed, a window is kept wholly on its screen when it shows (WholeOnScreen.h).
class QWidget;

namespace zuv::ui {

void SaveFormPlacement(const QWidget& form);
// The stored placement is used as stored. Without a stored position the form stays where it is
// and the answer is false: the caller then puts it in its first place.
bool RestoreFormPlacement(QWidget& form);

} // namespace zuv::ui

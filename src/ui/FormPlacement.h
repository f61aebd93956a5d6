#pragma once
// Keeps a window's position and size in the configuration store under its object name, as every
// form of the program does when it is hidden and shown again. Nothing happens without a store.
class QWidget;

namespace zuv::ui {

void SaveFormPlacement(const QWidget& form);
void RestoreFormPlacement(QWidget& form);

} // namespace zuv::ui

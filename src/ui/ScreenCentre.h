#pragma once
// Placing a window in the middle of the primary screen, as the forms "centred on the screen" do.
class QWidget;

namespace zuv::ui {

void CentreOnScreen(QWidget& form);

} // namespace zuv::ui

#pragma once
// The first place of a form that has no stored placement: the middle of the primary screen, as
// the forms "centred on the screen" are, or the middle of the window that opened it.
class QWidget;

namespace zuv::ui {

void CentreOnScreen(QWidget& form);
// Centred over the form's nearest shown owner window, else over the active window (the one the
// user worked in when the form was opened), else on the screen.
void CentreOverOpener(QWidget& form);

} // namespace zuv::ui

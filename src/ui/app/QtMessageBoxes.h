#pragma once
// The program's message boxes: every box that the core, the user interface or the device
// library asks the platform layer for is shown as a modal QMessageBox.
#include "platform/MessageBox.h"

namespace zuv::ui {

// Shows the box and answers with the platform's number of the button pressed.
int ShowQtMessageBox(const platform::MessageBoxRequest& request);

// Makes ShowQtMessageBox the handler of the process, and hands the keyboard back to the window
// that asked whenever a box or a dialog closes (TKeyboardReturn).
void InstallQtMessageBoxes();

} // namespace zuv::ui

#pragma once
// The program's message boxes: every box that the core, the user interface or the device
// library asks the platform layer for is shown as a modal QMessageBox.
#include "platform/MessageBox.h"

namespace zuv::ui {

// Shows the box and answers with the platform's number of the button pressed.
int ShowQtMessageBox(const platform::MessageBoxRequest& request);

// Makes ShowQtMessageBox the handler of the process.
void InstallQtMessageBoxes();

} // namespace zuv::ui

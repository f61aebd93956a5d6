#pragma once
// The buffer editor's seams for loading and saving: each runs a load or save dialog made for
// that one use, over the editor's buffer range as both file range and buffer range.
#include "ui/TBufferEditForm.h"

namespace zuv::ui {

class TMainForm;

// Fills the editor's load, dropped-file, save and recent-files peers.
void ConnectFileDialogs(TBufferEditForm& editor, TMainForm& mainForm,
                        TBufferEditForm::Peers& peers);

} // namespace zuv::ui

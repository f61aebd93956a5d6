#pragma once
// Collaborators for a buffer editor made on its own, for tests that need the window without a
// main window or dialogs behind it: the buffer range is empty and every dialog is cancelled.
#include <cstdint>
#include <optional>

#include "ui/bufferedit/TBufferEditForm.h"

namespace zuv::test {

inline ui::TBufferEditForm::Peers InertEditorPeers() {
    using Range = std::optional<ui::TAddressRange>;
    return {
        .BufferRange = [] { return ui::TAddressRange{}; },
        .BuildRecentFilesMenu = [] {},
        .RunFillDialog = [](Range) { return std::optional<ui::TBufferEditForm::TFill>(); },
        .RunSearchDialog = [](Range) { return false; },
        .SearchRequest = [] { return ui::TBufferEditForm::TSearch{}; },
        .SetSearchStart = [](uint32_t) {},
        .RunCopyDialog = [](Range) { return std::optional<ui::TBufferEditForm::TCopy>(); },
    };
}

} // namespace zuv::test

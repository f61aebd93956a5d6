#pragma once
// The controls of a serialization scheme, shared by the Preferences dialog's serialization tab
// and the serialization dialog. No code serves them yet: the feature is not offered.
class QWidget;

namespace zuv::ui {

// Fills the parent with the scheme list, the serialization types with their fields, the block
// length, address and fill, and the byte and bit order choices.
void AddSerializationControls(QWidget* parent);

} // namespace zuv::ui

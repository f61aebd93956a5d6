#pragma once
// A form's placement as plain numbers, so the store keeps it without knowing the widgets.
#include <string>

namespace zuv {

struct TFormPlacement {
    std::string Name; // the form's component name: the section of its settings
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    bool Sizeable = false;
};

struct TScreenSize {
    int Width = 0;
    int Height = 0;
};

} // namespace zuv

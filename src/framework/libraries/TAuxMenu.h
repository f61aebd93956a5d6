#pragma once
// The aux menu of a library, offered in debug mode by programmer drivers and device libraries
// alike: the lines its GetAuxMenu gives and its AuxDispatch for the line chosen (1 the first).
// Both entry points are looked up on first use.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"

namespace zuv {

class TAuxMenu {
public:
    // The library stays its owner's.
    TAuxMenu(const platform::DynamicLibrary& library, platform::EntryLookup lookup);

    // The menu's lines; false and no lines when the library has no menu or gives no readable one.
    // `source` names the host and the library in the log and in errors ("TDevDLL: x.dll").
    bool Fill(const std::string& source, std::vector<std::string>* menu);
    // Runs the function of a line; a line below 1, or a library without a menu, does nothing.
    void Dispatch(const std::string& source, int32_t line);

private:
    using GetAuxMenuEntry = const char* const* (*)();
    using AuxDispatchEntry = int32_t (*)(int32_t line);

    bool Bound();

    const platform::DynamicLibrary& library_;
    platform::EntryLookup lookup_;
    GetAuxMenuEntry getAuxMenu_ = nullptr;
    AuxDispatchEntry auxDispatch_ = nullptr;
};

} // namespace zuv

#pragma once
// The optional development library DevelDLL/Marnel.dll of debug mode: loaded at most once per
// run, told the programmer once, and released when the owner goes.
#include <cstdint>
#include <string>

#include "platform/DynamicLibrary.h"
#include "zuv/DevelopmentLibrary.h"

namespace zuv::ui {

class TDevelopmentDLL {
public:
    // What the library is told about the program.
    struct TProgramFacts {
        int32_t ProgrammerMask = 0;
        std::string OEMName;
        std::string Version;
    };

    // Nothing when a library is loaded already or was refused for a missing entry point, or when
    // the file does not exist. A load failure is shown and may be tried again later. Facts are
    // handed over when given.
    void Load(const std::string& path, const TProgramFacts* facts);
    bool IsLoaded() const { return library_.IsLoaded(); }

private:
    platform::DynamicLibrary library_;
    bool refused_ = false;
};

} // namespace zuv::ui

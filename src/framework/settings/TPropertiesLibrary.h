#pragma once
// The optional properties library DevelDLL/Sindrel.dll, told of settings reads and writes.
#include <string>

#include "platform/DynamicLibrary.h"
#include "zuv/PropertiesLibrary.h"

namespace zuv {

class TPropertiesLibrary {
public:
    // Binds the library at path when it exists, loads and has the entry point; else stays unbound
    // without a word.
    explicit TPropertiesLibrary(const std::string& path);

    // group is null for two-part names.
    void CheckProperty(const char* group, const std::string& section, const std::string& key) const;

private:
    platform::DynamicLibrary library_;
    PropertiesCheckPropertyFn checkProperty_ = nullptr;
};

} // namespace zuv

#pragma once
// The values of a file type's declared properties, as the program keeps them under
// FTProperty.<type name>.<property name>; the declared default where none is stored.
#include <string>

#include "zuv/FileTypeLibrary.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::filetype {

class TPropertyValues {
public:
    // Without a settings callback every property has its default.
    TPropertyValues(GetGlobalGroupStringFn getSetting, std::string typeName)
        : getSetting_(getSetting), typeName_(std::move(typeName)) {}

    std::string Text(const PropStruct& property) const;
    // A whole number from `lowest` to `highest`; raises naming the property otherwise.
    unsigned Number(const PropStruct& property, unsigned lowest, unsigned highest) const;

private:
    GetGlobalGroupStringFn getSetting_;
    std::string typeName_;
};

} // namespace zuv::filetype

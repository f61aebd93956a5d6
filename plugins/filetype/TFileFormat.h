#pragma once
// What one file-type library knows of its format; everything else a library does is shared
// (TFileTypePlugin). Each library defines ThisFileFormat().
#include <cstdint>
#include <span>
#include <string>

#include "filetype/TDataImage.h"
#include "filetype/TPropertyValues.h"
#include "zuv/FileTypeLibrary.h"

namespace zuv::filetype {

class TFileFormat {
public:
    virtual ~TFileFormat() = default;

    virtual const char* TypeName() const = 0;
    virtual const char* ShortType() const = 0;
    // Extensions without the dot, as comma text.
    virtual const char* Extensions() const = 0;
    virtual const char* IdString() const = 0;
    virtual std::span<const PropStruct> Properties() const { return {}; }

    // Checks the whole file and gives its data by file address; raises TFileTypeError.
    virtual TDataImage Read(const std::string& path) const = 0;
    // The file content for `data` at the file addresses from `address` on.
    virtual std::string Write(std::span<const uint8_t> data, uint32_t address,
                              const TPropertyValues& properties) const = 0;
    // Where in the file Write's content starts: text formats carry their addresses inside.
    virtual uint64_t FileOffset(uint32_t) const { return 0; }
};

const TFileFormat& ThisFileFormat();

// A property record for a format's table.
PropStruct MakeProperty(const char* name, const char* caption, const char* description, int8_t type,
                        const char* choices, const char* defaultValue);

} // namespace zuv::filetype

#pragma once
// What one file-type library knows of its format; everything else a library does is shared
// (TFileTypePlugin). Each library defines ThisFileFormat().
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "filetype/TFileWindow.h"
#include "filetype/TPropertyValues.h"
#include "filetype/load/TFileReader.h"
#include "filetype/load/TRecordSink.h"
#include "filetype/save/TBlockOutput.h"
#include "filetype/save/TByteSource.h"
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

    // Checks the whole file from its start and hands its data to the sink in file order;
    // raises TFileTypeError at the first fault. A format may leave out data outside the file
    // addresses `wanted`.
    virtual void Read(TFileReader& file, TRecordSink& sink, const TFileWindow& wanted) const = 0;
    // The file addresses of the data, when the format knows them without reading the file. A
    // load of a format that does not checks the whole file before landing any byte, and reads
    // a large file a second time to land it.
    virtual std::optional<TFileWindow> KnownData(const TFileReader&) const { return std::nullopt; }
    // Writes the file content for `data` at the file addresses from `address` on.
    virtual void Write(const TByteSource& data, uint32_t address, const TPropertyValues& properties,
                       TBlockOutput& out) const = 0;
    // Where in the file Write's content starts: text formats carry their addresses inside.
    virtual uint64_t FileOffset(uint32_t) const { return 0; }
};

const TFileFormat& ThisFileFormat();

// A property record for a format's table.
PropStruct MakeProperty(const char* name, const char* caption, const char* description, int8_t type,
                        const char* choices, const char* defaultValue);

} // namespace zuv::filetype

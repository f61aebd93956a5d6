#pragma once
// One extra function that a device library offers beside the standard operations, made from
// the library's MiscFunctRecord: caption, tooltip, glyph and the id handed back to the library.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "zuv/DeviceLibrary.h"

namespace zuv {

class TDeviceFunction {
public:
    // The program's own picture, shown when the function has no glyph of its own.
    static constexpr const char* DefaultGlyphName = "GENFUNCTICON";
    // The resource type under which a library keeps its glyph bitmaps.
    static constexpr const char* GlyphResourceType = "BITMAP";

    // Throws the last fault found in a corrupt record.
    TDeviceFunction(const MiscFunctRecord* record, const platform::DynamicLibrary& library,
                    const std::string& libraryFileName);

    const std::string& GlyphName() const { return glyphName_; }
    const std::string& FunctionName() const { return functionName_; }
    const std::string& Tooltip() const { return tooltip_; }
    int32_t FunctionID() const { return functionId_; }
    int32_t GlyphCount() const { return glyphCount_; }
    // The glyph's image bytes; empty when the default glyph is to be shown.
    const std::vector<uint8_t>& Glyph() const { return glyph_; }
    bool HasGlyph() const { return !glyph_.empty(); }

private:
    void LoadGlyph(const platform::DynamicLibrary& library, const std::string& libraryFileName);

    std::string glyphName_;
    std::string functionName_;
    std::string tooltip_;
    int32_t functionId_ = 0;
    int32_t glyphCount_ = 0;
    std::vector<uint8_t> glyph_;
};

} // namespace zuv

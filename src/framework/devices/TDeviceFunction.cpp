/*
 * Builds one misc function from a library's MiscFunctRecord. It copies the fixed-size name, the
 * glyph name and, for hinted records, the tooltip, then loads the glyph bitmap from the library's
 * resources and checks the id. Faults are noted while reading and only the last one is thrown at
 * the end, so a constructed object always has an id from 1 to 254.
 */
#include "framework/devices/TDeviceFunction.h"

#include <cstring>

#include "framework/globals/EZuvError.h"
#include "framework/libraries/LibraryGuard.h"
#include "zuv/Resource.h"

namespace zuv {

namespace {

// The library file name is cut to this length inside error messages.
constexpr size_t MaxLibraryNameLength = 99;
constexpr int32_t FirstFunctionId = 1;
constexpr int32_t LastFunctionId = 254;

// True and the text when the field holds a terminator; a full field counts as corrupt.
template <size_t N> bool TakeText(const char (&field)[N], std::string& out) {
    // strnlen stops at the array's end, so an unterminated field is reported instead of being read
    // past.
    const size_t length = strnlen(field, N);
    if (length == N)
        return false;
    out.assign(field, length);
    return true;
}

} // namespace

TDeviceFunction::TDeviceFunction(const MiscFunctRecord* record,
                                 const platform::DynamicLibrary& library,
                                 const std::string& libraryFileName) {
    // Only the messages use the shortened name; LoadGlyph gets the full one.
    const std::string file = libraryFileName.substr(0, MaxLibraryNameLength);
    std::string error;
    // A null record, or one of another type, is not read at all, so functionId_ stays 0 and the
    // range check below rejects it.
    if (record &&
        (record->RecType == ZUV_MISCREC_TYPE_PLAIN || record->RecType == ZUV_MISCREC_TYPE_HINTED)) {
        if (!TakeText(record->FunctionName, functionName_))
            error = "Corrupt Name string in Misc. function data.(" + file + ")";
        if (!TakeText(record->GlyphName, glyphName_))
            error = "Corrupt Glyph name string in Misc. function data.(" + file + "," +
                    functionName_ + ")";
        // LoadGlyph reads glyphCount_ and glyphName_, so both must be set before it runs.
        glyphCount_ = record->NumGlyphs;
        LoadGlyph(library, libraryFileName);
        functionId_ = record->FunctionID;
        if (record->RecType == ZUV_MISCREC_TYPE_HINTED && !TakeText(record->FunctionHint, tooltip_))
            error = "Corrupt Tooltip string in Misc. function data.(" + file + ")";
    }
    // The glyph-name text stands for a bad id as well.
    if (functionId_ < FirstFunctionId || functionId_ > LastFunctionId)
        error = "Corrupt Glyph name string in Misc. function data.(" + file + ")";
    // A later fault overwrites an earlier one. For example, a corrupt name together with id 0 is
    // reported with the glyph-name text.
    if (!error.empty())
        throw EZuvError(error);
}

void TDeviceFunction::LoadGlyph(const platform::DynamicLibrary& library,
                                const std::string& libraryFileName) {
    // With no glyph name, glyph_ stays empty and the default glyph is shown, while glyphCount_
    // keeps the record's value.
    if (glyphName_.empty())
        return;
    // The resource is looked up only when the record claims at least one glyph.
    const auto bytes =
        glyphCount_ != 0
            ? CallLibrary("TDeviceFunction: " + libraryFileName, ZUV_RESOURCE_ENTRY,
                          [&] { return library.Resource(GlyphResourceType, glyphName_.c_str()); })
            : std::nullopt;
    // A missing or empty resource also zeroes glyphCount_, so the count agrees with having no
    // glyph.
    if (bytes && !bytes->empty())
        glyph_.assign(bytes->begin(), bytes->end());
    else
        glyphCount_ = 0;
}

} // namespace zuv

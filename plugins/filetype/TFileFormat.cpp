/*
 * Builds property records for a format's table, copying each text into its fixed-size field and
 * cutting off text that does not fit.
 */
#include "filetype/TFileFormat.h"

#include <cstring>

namespace zuv::filetype {

namespace {

// strncpy copies at most N-1 characters, and the last byte stays zero from the value-initialised
// record; for N = 8, "ABCDEFGHIJ" keeps "ABCDEFG" and a terminator.
template <std::size_t N> void CopyField(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
}

} // namespace

PropStruct MakeProperty(const char* name, const char* caption, const char* description, int8_t type,
                        const char* choices, const char* defaultValue) {
    PropStruct property{};
    property.PropVersion = ZUV_PROP_VERSION;
    CopyField(property.PropName, name);
    CopyField(property.PropCaption, caption);
    CopyField(property.PropDescription, description);
    property.PropType = type;
    CopyField(property.PropChoices, choices);
    CopyField(property.PropDefault, defaultValue);
    return property;
}

} // namespace zuv::filetype

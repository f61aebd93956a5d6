/*
 * Looks up a file type's property values through the program's settings callback, falls back to
 * the declared default, and parses the numeric ones with a range check that raises an error naming
 * the property.
 */
#include "filetype/TPropertyValues.h"

#include <charconv>

#include "filetype/TFileTypeError.h"
#include "zuv/RecordField.h"

namespace zuv::filetype {

std::string TPropertyValues::Text(const PropStruct& property) const {
    const std::string name = RecordFieldText(property.PropName);
    if (getSetting_) {
        const char* stored = getSetting_(ZUV_PROPERTY_GROUP, typeName_.c_str(), name.c_str());
        // An empty stored value counts as none, so the default applies.
        if (stored && *stored)
            return stored;
    }
    return RecordFieldText(property.PropDefault);
}

unsigned TPropertyValues::Number(const PropStruct& property, unsigned lowest,
                                 unsigned highest) const {
    const std::string text = Text(property);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a decimal number in range: "12" passes, while "12a", "", "+3" and
    // "-1" fail, and so does a value too large for unsigned.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        throw TFileTypeError("the property \"" + RecordFieldText(property.PropCaption) +
                             "\" is \"" + text + "\", not a whole number from " +
                             std::to_string(lowest) + " to " + std::to_string(highest));
    return value;
}

} // namespace zuv::filetype

/*
 * Writes and reads the Device.AutoSelect value. FormatDeviceChoice quotes the seven fields and
 * joins them with commas. Reading goes through the comma-list splitter, and ParseDeviceChoice then
 * turns the items back into a TDeviceChoice, parsing its two numbers leniently.
 */
#include "framework/devices/TDeviceChoice.h"

#include "framework/globals/EZuvError.h"
#include "framework/text/CommaText.h"
#include "framework/text/NumberText.h"

namespace zuv {

namespace {

// Doubles every embedded quote, so a name such as a"b is written as "a""b".
void AppendQuoted(std::string& text, const std::string& field) {
    text += '"';
    for (char c : field) {
        if (c == '"')
            text += '"';
        text += c;
    }
    text += '"';
}

} // namespace

std::string FormatDeviceChoice(const TDeviceChoice& choice) {
    // This order must match the indexes ParseDeviceChoice reads, or fields would swap on the round
    // trip.
    const std::string fields[DeviceChoiceFields] = {choice.LibraryFile,
                                                    choice.Manufacturer,
                                                    choice.Device,
                                                    choice.Package,
                                                    std::to_string(choice.PinCount),
                                                    std::to_string(choice.Width),
                                                    choice.Alias};
    std::string text;
    for (const std::string& field : fields) {
        // Each field after the first gets a leading comma, because even an empty field leaves two
        // quotes in text.
        if (!text.empty())
            text += ',';
        AppendQuoted(text, field);
    }
    return text;
}

std::vector<std::string> SplitDeviceChoice(const std::string& value) {
    return SplitCommaText(value);
}

std::string DeviceChoiceField(const std::vector<std::string>& fields, size_t number) {
    // With three fields, number 3 gives fields[2], while 0 or 4 give "".
    return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string();
}

TDeviceChoice ParseDeviceChoice(const std::vector<std::string>& fields) {
    // Items beyond the seventh are ignored; only a shortfall is refused.
    if (fields.size() < DeviceChoiceFields)
        throw EZuvError("Device.AutoSelect holds " + std::to_string(fields.size()) +
                        " fields, not " + std::to_string(DeviceChoiceFields) + ".");
    TDeviceChoice choice;
    choice.LibraryFile = fields[0];
    choice.Manufacturer = fields[1];
    choice.Device = fields[2];
    choice.Package = fields[3];
    // A pin count or width that is not a whole decimal number becomes 0 rather than failing the
    // parse.
    choice.PinCount = DecimalOrZero(fields[4]);
    choice.Width = DecimalOrZero(fields[5]);
    choice.Alias = fields[6];
    return choice;
}

int32_t DecimalOrZero(const std::string& text) {
    return DecimalToInt(text).value_or(0);
}

} // namespace zuv

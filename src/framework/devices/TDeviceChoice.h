#pragma once
// The device stored in the setting Device.AutoSelect: seven quoted fields separated by commas
// (library file name, manufacturer, device, package, pin count, width, alias). Readers split
// the value as a comma list (SplitCommaText); a double quote inside a name is written doubled,
// so every name survives the round trip.
#include <cstdint>
#include <string>
#include <vector>

namespace zuv {

struct TDeviceChoice {
    std::string LibraryFile;
    std::string Manufacturer;
    std::string Device;
    std::string Package;
    int32_t PinCount = 0;
    int32_t Width = 0;
    std::string Alias;
};

constexpr size_t DeviceChoiceFields = 7;

std::string FormatDeviceChoice(const TDeviceChoice& choice);

// The value's items by the comma-list rule.
std::vector<std::string> SplitDeviceChoice(const std::string& value);

// The numbered field (from 1), or "" when the value has fewer.
std::string DeviceChoiceField(const std::vector<std::string>& fields, size_t number);

// All seven fields; raises EZuvError when a field is missing.
TDeviceChoice ParseDeviceChoice(const std::vector<std::string>& fields);

// A whole decimal number, or 0 when the text is not one.
int32_t DecimalOrZero(const std::string& text);

} // namespace zuv

/*
 * Holds the checks that start each device operation and the failure report of a driver code.
 * ReportResult turns a driver code into ZUV_DEVICE_OK or ZUV_DEVICE_FAILED. FailureBoxShown limits
 * each operation to one failure box, and StartOperationReport has to clear it before the operation
 * runs. CheckDeviceRange and PassesCommonStart test the address range against the selected device.
 * CheckDeviceID compares the driver's ID with the expected one, where settings can mask either
 * half and the user can go on past a mismatch.
 */
#include "devlib/DevStart.h"

#include <initializer_list>

#include "devlib/DevRec.h"
#include "devlib/Framewk.h"
#include "devlib/Programr.h"
#include "devlib/TextHelpers.h"
#include "framework/settings/SettingNames.h"
#include "platform/MessageBox.h"
#include "zuv/Results.h"

namespace zuv::devlib {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// The library's boxes put a line feed and then a carriage return between lines.
constexpr const char* kLineBreak = "\n\r";

// Whether the running operation has shown its failure box: one failure gets one box.
bool FailureBoxShown = false;

// The first element is found by its address, so only the lines after it get kLineBreak in front.
// {"a", "", "b"} gives "a\n\r\n\rb", and an empty entry makes a blank line.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (&line == lines.begin() ? "" : kLineBreak) + line;
    return text;
}

void LogIdHalf(const char* what, uint64_t read, uint64_t expected, int digits) {
    FrameworkLog(std::string(what) + " = " + Hex(read, digits) + " expected " +
                     Hex(expected, digits),
                 LogGeneral);
}

bool UserAcceptsWrongId() {
    const std::string text =
        Lines({"Incorrect Device ID", "", "Possible causes are:",
               "  1. The device in the socket may not be the one currently selected.",
               "  2. The device may not be properly seated in the socket.",
               "  3. The device may be damaged.", "", "Do you wish to continue?"});
    return platform::ShowMessageBox(text, "Device Programmer Warning", MsgButtons::YesNo,
                                    MsgIcon::Warning) == platform::IdYes;
}

} // namespace

int32_t ReportResult(const std::string& operation, int32_t code) {
    if (DriverOk(code))
        return ZUV_DEVICE_OK;
    ProgrammerResult details{};
    ProgGetResult(&details);
    // A code that is no known failure is a failure all the same, and is named.
    std::string unknown;
    // Codes below ZUV_DRIVER_OK get a reason naming the code; any other failing code opens the box
    // with no reason.
    if (code < ZUV_DRIVER_OK)
        unknown = "The programmer driver answered " + std::to_string(code) +
                  ", which is no known result.";
    ReportOperationFailure(operation, unknown);
    LogLastResult();
    return ZUV_DEVICE_FAILED;
}

void StartOperationReport() {
    FailureBoxShown = false;
}

void ReportOperationFailure(const std::string& operation, const std::string& reason) {
    std::string text = operation + " Device Failed";
    if (!reason.empty()) {
        FrameworkLog(text + ": " + reason, LogWarning);
        text += kLineBreak + reason;
    }
    // The reason is logged on every failure, but only the first failure after StartOperationReport
    // opens a box.
    if (FailureBoxShown)
        return;
    platform::ShowMessageBox(text, "Programmer Result", MsgButtons::Ok, MsgIcon::Error);
    FailureBoxShown = true;
}

void LogLastResult() {
    FrameworkLog("Result of last operation: '" + ProgErrorText() + "'.", LogGeneral);
}

int32_t CheckDeviceRange(int32_t start, int32_t& end, int32_t last) {
    // Compared unsigned, so a negative start reads as a huge address and fails. With last 0x3FFF,
    // start 0x100 and end 0x5000 pass with end lowered to 0x3FFF, while start 0x200 and end 0x100
    // fail.
    const auto uStart = static_cast<uint32_t>(start);
    const auto uEnd = static_cast<uint32_t>(end);
    const auto uLast = static_cast<uint32_t>(last);
    if (uLast < uStart || uEnd < uStart) {
        const std::string range = "end address, and in the range of 00000000 to " + Hex(uLast, 8);
        platform::ShowMessageBox(
            Lines({"Invalid device address:",
                   "The device start address must be less than or equal to the", range}),
            "Device Programmer Error", MsgButtons::Ok, MsgIcon::Error);
        // The box is already shown; ProgErrorText reports this text next, in place of the
        // driver's.
        SetPendingError("Device range check failed");
        return ZUV_DEVICE_FAILED;
    }
    if (uEnd > uLast) {
        FrameworkLog("Device end address " + Hex(uEnd, 8) + " is out of range, forcing to " +
                         Hex(uLast, 8),
                     LogSevere);
        end = last;
    }
    return ZUV_DEVICE_OK;
}

bool PassesCommonStart(int32_t start, int32_t& end) {
    const int32_t row = SelectedRow();
    // With no selection this fails without any box; the last address is DeviceSize - 1.
    return row >= 0 && DeviceOk(CheckDeviceRange(start, end, DeviceRecord(row).DeviceSize - 1));
}

bool CheckDeviceID(int32_t row) {
    const DevRec& device = DeviceRecord(row);
    const bool skipDevice = FrameworkGetBoolean(setting::DeviceSuppressDeviceID);
    const bool skipManufacturer = FrameworkGetBoolean(setting::DeviceSuppressManufacturerID);
    const int64_t expected = device.ExpectedID;
    // Only both settings together, or an ExpectedID of -1, skip the reading. With just one of them
    // set, the ID is still read.
    if ((skipDevice && skipManufacturer) || expected == -1)
        return true;

    FrameworkLog("Reading Device ID", LogVerbose);
    DeviceIDRecord id{};
    if (!DriverOk(ProgGetDeviceID(&id)))
        return false;

    const auto wanted = static_cast<uint64_t>(expected);
    // Hex digits for one word: 8 bits gives (8 + 3) / 4 = 2.
    const int digits = (device.WordBits + 3) / 4;
    uint64_t read = (uint64_t{id.ManufacturerID} << 16) | id.DeviceID;
    // A suppressed half is overwritten with the expected half, so only the other half can differ.
    // Expected 0x00200041 with a device ID read as 0x42 gives 0x00200042, and the user is asked.
    if (skipManufacturer)
        read = (read & 0xFFFF) | (wanted & 0xFFFF0000);
    else
        LogIdHalf("Manufacturer ID", id.ManufacturerID, wanted >> 16, digits);
    if (skipDevice)
        read = (read & 0xFFFF0000) | (wanted & 0xFFFF);
    else
        LogIdHalf("Device ID", id.DeviceID, wanted & 0xFFFF, digits);

    return read == wanted || UserAcceptsWrongId();
}

} // namespace zuv::devlib

/*
 * Runs one device operation over each region of a row's region table through the driver call of
 * the operation's mode, and keeps a checksum sum for TakeStoredChecksum. ArmDeviceOperations(true)
 * must come first, or every operation is refused. The sum is reset at each operation. It is valid
 * only when the driver accepted every region it tried and the last region's checksum could be had.
 * TakeStoredChecksum hands it out once and clears it.
 */
#include "devlib/DevFunctions.h"

#include <array>
#include <string>

#include "devlib/DevRec.h"
#include "devlib/DevStart.h"
#include "devlib/Framewk.h"
#include "devlib/Programr.h"
#include "devlib/TextHelpers.h"
#include "zuv/Results.h"

namespace zuv::devlib {

namespace {

using DriverCall = int32_t (*)(int32_t, int32_t, int32_t, uint8_t*);

struct Operation {
    const char* name;
    DriverCall call;
};

// Indexed by the mode number, so the order of entries decides which driver call each mode makes.
// Checksum reads data with ProgReadDevice.
const std::array<Operation, 6> kOperations{{
    {"Read", ProgReadDevice},
    {"Verify", ProgVerifyDevice},
    {"Blank Check", ProgBlankCheck},
    {"Erase", ProgEraseDevice},
    {"Program", ProgProgramDevice},
    {"Checksum", ProgReadDevice},
}};

bool Armed = false;
uint32_t StoredSum = 0;
bool StoredSumValid = false;

// Adds the region's checksum to the stored sum; false when it cannot be had.
bool AddRegionChecksum(int32_t mode, int32_t start, int32_t end) {
    // A blank check reads no data, so its sum is kEraseValue times the region's length: 256 times
    // for region 0x100..0x1FF.
    if (mode == ModeBlankCheck) {
        StoredSum += static_cast<uint32_t>(kEraseValue) * static_cast<uint32_t>(end - start + 1);
        return true;
    }
    int32_t sum = 0;
    // The region's sum comes from the driver, called with 0 as its first and last arguments.
    if (!DriverOk(ProgChecksumDevice(0, start, end, &sum, 0)))
        return false;
    StoredSum += static_cast<uint32_t>(sum);
    return true;
}

} // namespace

int32_t DeviceOperation(uint8_t* buffer, int32_t mode, int32_t row, bool report) {
    // A mode outside the table is refused before any driver call.
    if (mode < 0 || mode >= static_cast<int32_t>(kOperations.size())) {
        FrameworkLog("Call to function DeviceOperation with an invalid operation mode", LogSevere);
        return ZUV_DEVICE_FAILED;
    }
    if (!Armed) {
        FrameworkLog("Call to function DeviceOperation with unassigned pointers", LogSevere);
        return ZUV_DEVICE_FAILED;
    }
    const Operation& operation = kOperations[static_cast<size_t>(mode)];
    // Cleared first, so a failing operation leaves no sum from an earlier one.
    StoredSum = 0;
    StoredSumValid = false;
    bool checksumDelivered = false;
    int32_t code = ZUV_DRIVER_OK;
    const DeviceRegionTable& regions = RegionTable(row);
    // Stops at the first region whose driver call fails.
    for (int i = 0; i < regions.Count && i < kMaxRegions && DriverOk(code); ++i) {
        const int32_t start = regions.Start[i];
        const int32_t end = regions.End[i];
        FrameworkLog(std::string(operation.name) + " Device " +
                         Hex(static_cast<uint32_t>(start), 8) + " to " +
                         Hex(static_cast<uint32_t>(end), 8),
                     LogVerbose);
        // The buffer is indexed by device address, so it must span every region; a null buffer
        // stays null.
        code = operation.call(regions.Mode[i], start, end, buffer ? buffer + start : nullptr);
        if (DriverOk(code))
            checksumDelivered = AddRegionChecksum(mode, start, end);
    }
    // With no regions, checksumDelivered stays false and no sum is kept.
    StoredSumValid = DriverOk(code) && checksumDelivered;
    if (!StoredSumValid)
        StoredSum = 0;
    if (report)
        return ReportResult(operation.name, code);
    return DeviceResult(DriverOk(code));
}

const char* OperationName(OperationMode mode) {
    // at() throws std::out_of_range for a mode outside the table.
    return kOperations.at(static_cast<size_t>(mode)).name;
}

void ArmDeviceOperations(bool armed) {
    Armed = armed;
}

StoredChecksum TakeStoredChecksum() {
    // Both fields are cleared, so a second take gives an invalid, zero sum.
    const StoredChecksum taken{StoredSum, StoredSumValid};
    StoredSum = 0;
    StoredSumValid = false;
    return taken;
}

} // namespace zuv::devlib

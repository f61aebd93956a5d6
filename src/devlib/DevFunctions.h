#pragma once
// The one routine behind every device operation: it walks the selected device's address
// regions and calls the driver region by region, keeping the checksum of what it walked.
#include <cstdint>

namespace zuv::devlib {

enum OperationMode : int32_t {
    ModeRead = 0,
    ModeVerify = 1,
    ModeBlankCheck = 2,
    ModeErase = 3,
    ModeProgram = 4,
    ModeChecksum = 5,
};

inline constexpr int32_t kEraseValue = 255;

// The name the user sees for the operation: "Read", "Blank Check", ...
const char* OperationName(OperationMode mode);

// The buffer holds the whole device, indexed by device address (none for a blank check).
// With report on a failed driver call is shown to the user; the result is ZUV_DEVICE_OK or
// ZUV_DEVICE_FAILED.
int32_t DeviceOperation(uint8_t* buffer, int32_t mode, int32_t row, bool report);

// Operations refuse to run until a device selection has prepared the programmer.
void ArmDeviceOperations(bool armed);

struct StoredChecksum {
    uint32_t sum;
    bool valid;
};

// The checksum of the last operation, which is cleared by taking it.
StoredChecksum TakeStoredChecksum();

} // namespace zuv::devlib

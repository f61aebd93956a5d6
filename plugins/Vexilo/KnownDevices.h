#pragma once
// The devices the demo programmer can take in its socket.
#include <cstdint>

#include "zuv/ProgrammerDriver.h"

namespace vexilo {

struct KnownDevice {
    const char* alias;
    int32_t size; // bytes of the part
    DeviceSpec spec;
};

// The device of an alias (letter case ignored), or null.
const KnownDevice* FindKnownDevice(const char* alias);
// The device whose part sits in the socket when the driver is loaded.
const KnownDevice& DefaultDevice();

} // namespace vexilo

/*
 * Keeps a fixed table of known devices and finds one by alias, ignoring letter case; a null alias
 * finds nothing.
 */
#include "Vexilo/KnownDevices.h"

#include <strings.h>

namespace vexilo {

namespace {
const KnownDevice knownDevices[] = {
    {"68HC705C9A_DIP", 0x4000, {ZUV_SPEC_VALID, 0x4000, "VXHC705.ALG", "DIP40", "MC68HC705"}},
};
} // namespace

const KnownDevice* FindKnownDevice(const char* alias) {
    if (!alias)
        return nullptr;
    for (const KnownDevice& device : knownDevices) {
        if (strcasecmp(device.alias, alias) == 0)
            return &device;
    }
    return nullptr;
}

const KnownDevice& DefaultDevice() {
    // The table's first entry serves as the default, so this reference always refers to a real
    // device.
    return knownDevices[0];
}

} // namespace vexilo

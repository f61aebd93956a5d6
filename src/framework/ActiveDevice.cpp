#include "framework/ActiveDevice.h"

namespace zuv {

// The device-library wrapper answers these once it exists; until then no device is active.
TDevGeometry* ActiveGeometry() {
    return nullptr;
}

bool ActiveHasBufferChecksum() {
    return false;
}

int32_t ActiveBufferChecksum(TVirtBuffer&) {
    return 0;
}

} // namespace zuv

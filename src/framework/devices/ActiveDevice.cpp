/*
 * Forwards geometry and buffer-checksum queries to the global active device library, answering
 * null, false or no checksum while none is active.
 */
#include "framework/devices/ActiveDevice.h"

#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"

namespace zuv {

TDevGeometry* ActiveGeometry() {
    return ActiveDevDLL ? ActiveDevDLL->Geometry() : nullptr;
}

bool ActiveHasBufferChecksum() {
    return ActiveDevDLL && ActiveDevDLL->HasBufferChecksum();
}

std::optional<int32_t> ActiveBufferChecksum(TVirtBuffer& buffer) {
    return ActiveDevDLL ? ActiveDevDLL->GetBufferChecksum(buffer) : std::nullopt;
}

} // namespace zuv

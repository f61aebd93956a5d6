/*
 * Forwards geometry and buffer checksum queries to ActiveDevDLL, answering null, false or 0 while
 * none is active.
 */
#include "framework/ActiveDevice.h"

#include "framework/Globals.h"
#include "framework/TDevDLL.h"

namespace zuv {

TDevGeometry* ActiveGeometry() {
    return ActiveDevDLL ? ActiveDevDLL->Geometry() : nullptr;
}

bool ActiveHasBufferChecksum() {
    return ActiveDevDLL && ActiveDevDLL->HasBufferChecksum();
}

int32_t ActiveBufferChecksum(TVirtBuffer& buffer) {
    return ActiveDevDLL ? ActiveDevDLL->GetBufferChecksum(buffer) : 0;
}

} // namespace zuv

#pragma once
// The active device library as the buffer and the framework callbacks reach it: device
// activation makes one current, and until then none is.
#include <cstdint>
#include <optional>

namespace zuv {

class TDevGeometry;
class TVirtBuffer;

// The active device library's geometry; null without an active device or before its first
// selection.
TDevGeometry* ActiveGeometry();

// Whether the active device library computes the buffer checksum itself, and its result: none
// without an active library or when it delivered none.
bool ActiveHasBufferChecksum();
std::optional<int32_t> ActiveBufferChecksum(TVirtBuffer& buffer);

} // namespace zuv

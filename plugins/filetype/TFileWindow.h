#pragma once
// File addresses first..last, both included; empty when last is below first.
#include <cstdint>

namespace zuv::filetype {

struct TFileWindow {
    uint64_t first = 1;
    uint64_t last = 0;

    bool Empty() const { return last < first; }
    uint64_t Length() const { return Empty() ? 0 : last - first + 1; }
};

} // namespace zuv::filetype

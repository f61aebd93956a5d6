#pragma once
// A set of file addresses kept as runs of consecutive ones: how many addresses it holds and
// where they lie, however often and in whatever order they are added.
#include <cstdint>
#include <map>

#include "filetype/TFileWindow.h"

namespace zuv::filetype {

class TAddressRuns {
public:
    // Adds first..last, both included; last below first adds nothing.
    void Add(uint64_t first, uint64_t last);

    uint64_t Count() const { return count_; }
    // The lowest and the highest address; empty when there is none.
    TFileWindow Span() const;

private:
    // First to last address of each run; runs neither overlap nor touch.
    std::map<uint64_t, uint64_t> runs_;
    uint64_t count_ = 0;
};

} // namespace zuv::filetype

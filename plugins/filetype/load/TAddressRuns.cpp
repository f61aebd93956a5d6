#include "filetype/load/TAddressRuns.h"

#include <iterator>

namespace zuv::filetype {

void TAddressRuns::Add(uint64_t first, uint64_t last) {
    if (last < first)
        return;
    // The run that holds or touches `first` grows in place, so that addresses added in
    // ascending order cost no allocation; otherwise a run starts at `first`.
    auto run = runs_.upper_bound(first);
    if (run != runs_.begin() && std::prev(run)->second + 1 >= first) {
        --run;
    } else {
        run = runs_.emplace_hint(run, first, first);
        ++count_;
    }
    // It reaches on to `last`, taking in every run on the way.
    while (run->second < last) {
        const auto next = std::next(run);
        if (next == runs_.end() || next->first > last + 1) {
            count_ += last - run->second;
            run->second = last;
            return;
        }
        count_ += next->first - run->second - 1;
        run->second = next->second;
        runs_.erase(next);
    }
}

TFileWindow TAddressRuns::Span() const {
    if (runs_.empty())
        return {};
    return {runs_.begin()->first, runs_.rbegin()->second};
}

} // namespace zuv::filetype

#include "filetype/load/TDataImage.h"

#include <algorithm>
#include <numeric>

namespace zuv::filetype {

namespace {

uint64_t EndOf(const TSegment& segment) {
    return segment.address + segment.length;
}

} // namespace

void TDataImage::Data(std::size_t, uint32_t address, const uint8_t* data, std::size_t length) {
    if (length == 0)
        return;
    const std::size_t offset = bytes_.size();
    bytes_.insert(bytes_.end(), data, data + length);
    if (address < highestEnd_)
        ascending_ = false;
    highestEnd_ = std::max<uint64_t>(highestEnd_, uint64_t{address} + length);
    // Records usually follow one another: one run for all of them keeps the list short.
    if (!segments_.empty() && EndOf(segments_.back()) == address)
        segments_.back().length += length;
    else
        segments_.push_back({address, length, offset});
}

void TDataImage::Note(std::size_t line, const std::string& text) {
    notes_.push_back("line " + std::to_string(line) + ": " + text);
}

std::optional<uint32_t> TDataImage::FindConflict() const {
    if (ascending_)
        return std::nullopt;
    std::vector<std::size_t> order(segments_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return segments_[a].address < segments_[b].address;
    });
    // Every byte that an earlier run covers is covered by the run reaching furthest, and the
    // runs seen so far agree, so comparing with that one run is enough.
    const TSegment* furthest = nullptr;
    for (const std::size_t index : order) {
        const TSegment& segment = segments_[index];
        if (furthest && segment.address < EndOf(*furthest)) {
            const uint64_t end = std::min(EndOf(segment), EndOf(*furthest));
            const uint8_t* mine = Bytes(segment);
            const uint8_t* theirs = Bytes(*furthest) + (segment.address - furthest->address);
            for (uint64_t i = 0; i < end - segment.address; ++i) {
                if (mine[i] != theirs[i])
                    return static_cast<uint32_t>(segment.address + i);
            }
        }
        if (!furthest || EndOf(segment) > EndOf(*furthest))
            furthest = &segment;
    }
    return std::nullopt;
}

} // namespace zuv::filetype

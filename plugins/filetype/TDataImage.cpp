#include "filetype/TDataImage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

namespace zuv::filetype {

namespace {

// The least a byte store grows to, so that small records do not reallocate it often.
constexpr std::size_t MinimumStore = 64 * 1024;

uint64_t EndOf(const TSegment& segment) {
    return segment.address + segment.length;
}

} // namespace

void TDataImage::Reserve(std::size_t bytes) {
    if (bytes <= capacity_)
        return;
    auto* grown = static_cast<uint8_t*>(std::realloc(bytes_.get(), bytes));
    if (!grown)
        throw std::bad_alloc();
    (void)bytes_.release();
    bytes_.reset(grown);
    capacity_ = bytes;
}

void TDataImage::Data(std::size_t, uint32_t address, const uint8_t* data, std::size_t length) {
    if (length == 0)
        return;
    const std::size_t offset = size_;
    if (length > capacity_ - offset)
        Reserve(std::max({2 * capacity_, offset + length, MinimumStore}));
    std::memcpy(bytes_.get() + offset, data, length);
    size_ += length;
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

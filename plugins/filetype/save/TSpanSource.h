#pragma once
// Bytes in memory as a source for a writer.
#include <cstring>
#include <span>

#include "filetype/save/TByteSource.h"

namespace zuv::filetype {

class TSpanSource : public TByteSource {
public:
    explicit TSpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint64_t Size() const override { return bytes_.size(); }
    void Read(uint64_t offset, uint8_t* out, std::size_t count) const override {
        std::memcpy(out, bytes_.data() + offset, count);
    }

private:
    std::span<const uint8_t> bytes_;
};

} // namespace zuv::filetype

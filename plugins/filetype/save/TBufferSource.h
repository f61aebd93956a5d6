#pragma once
// A range of the edit buffer as the source of a save, read through the program's callback as
// the writer goes.
#include <cstdint>

#include "filetype/save/TByteSource.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::filetype {

class TBufferSource : public TByteSource {
public:
    TBufferSource(GetBufferByteFn getByte, uint32_t start, uint64_t size)
        : getByte_(getByte), start_(start), size_(size) {}

    uint64_t Size() const override { return size_; }
    void Read(uint64_t offset, uint8_t* out, std::size_t count) const override;

private:
    GetBufferByteFn getByte_;
    uint32_t start_;
    uint64_t size_;
};

} // namespace zuv::filetype

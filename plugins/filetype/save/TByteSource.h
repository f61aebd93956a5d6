#pragma once
// The bytes a save writes, read in pieces as a writer needs them, so that no copy of the whole
// range is gathered first.
#include <cstddef>
#include <cstdint>

namespace zuv::filetype {

class TByteSource {
public:
    virtual ~TByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Copies the `count` bytes from `offset` on; the caller keeps offset + count <= Size().
    virtual void Read(uint64_t offset, uint8_t* out, std::size_t count) const = 0;
};

} // namespace zuv::filetype

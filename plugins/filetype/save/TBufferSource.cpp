/*
 * Reads the edit buffer from start_ on, with one getByte call for each byte.
 */
#include "filetype/save/TBufferSource.h"

namespace zuv::filetype {

void TBufferSource::Read(uint64_t offset, uint8_t* out, std::size_t count) const {
    const auto first = static_cast<uint32_t>(start_ + offset);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = getByte_(static_cast<int32_t>(first + i));
}

} // namespace zuv::filetype

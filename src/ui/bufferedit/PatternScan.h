#pragma once
// Finding a byte pattern in a block of memory at the speed of a pass over it.
#include <cstddef>
#include <cstdint>

namespace zuv::ui {

// The first place in bytes[0..size) where the `length` bytes of `pattern` start, or null, as
// memmem gives it.
const uint8_t* FindPatternIn(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                             std::size_t length);

} // namespace zuv::ui

#pragma once
// A 64-bit fingerprint of a run of bytes, fast enough to take of every byte a load reads: two
// runs with the same fingerprint are, for any change a file meets in practice, the same bytes.
#include <cstddef>
#include <cstdint>

namespace zuv::filetype {

uint64_t Fingerprint(const char* bytes, std::size_t count);

} // namespace zuv::filetype

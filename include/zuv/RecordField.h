#pragma once
// Filling and reading the fixed-size, zero-padded text fields of the interface records.
#ifdef __cplusplus
#include <cstring>
#include <string>
#include <string_view>

namespace zuv {

// A text as long as the field fills it without a terminator; a longer one is cut.
template <size_t N> void SetRecordField(char (&field)[N], std::string_view text) {
    const size_t n = text.size() < N ? text.size() : N;
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

// A field's text up to its terminator; a field without one is read to its end, never past it.
template <size_t N> std::string RecordFieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace zuv
#endif

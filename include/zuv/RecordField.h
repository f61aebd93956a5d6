#pragma once
// Filling and reading the fixed-size, zero-padded text fields of the interface records, and
// reading the texts that libraries return by pointer.
#ifdef __cplusplus
#include <cstring>
#include <optional>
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

// A text a library returns by pointer is read no further than this, its terminator included.
inline constexpr size_t MaxLibraryTextBytes = 0x10000;

// The text up to its terminator; none when there is no terminator within the bound, for the
// library then hands out something that is no text. A null pointer is an empty text.
inline std::optional<std::string> LibraryText(const char* text) {
    if (!text)
        return std::string();
    const size_t length = strnlen(text, MaxLibraryTextBytes);
    if (length == MaxLibraryTextBytes)
        return std::nullopt;
    return std::string(text, length);
}

} // namespace zuv
#endif

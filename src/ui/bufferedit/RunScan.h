#pragma once
// Finding a pattern made of a few byte values: it can only lie inside a run of memory made of
// those values alone, so memory full of other bytes is passed at the speed of a scan, whatever
// the pattern's own bytes.
#include <cstddef>
#include <cstdint>

namespace zuv::ui {

// Whether the pattern holds so few byte values that FindPatternInRuns serves it.
bool HasFewValues(const uint8_t* pattern, std::size_t length);

// As FindPatternIn, for a pattern that HasFewValues.
const uint8_t* FindPatternInRuns(const uint8_t* bytes, std::size_t size, const uint8_t* pattern,
                                 std::size_t length);

} // namespace zuv::ui

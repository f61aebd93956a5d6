/*
 * Records, without keeping any data, where a file's records lie: the whole extent, the part within
 * the wanted window that will be placed, whether the records come in ascending order, and line
 * notes. Known builds the same survey from a window that the format reports directly.
 */
#include "filetype/TLoadSurvey.h"

#include <algorithm>

namespace zuv::filetype {

namespace {

void Widen(TFileWindow& window, uint64_t first, uint64_t last) {
    if (window.Empty()) {
        window = {first, last};
        return;
    }
    window.first = std::min(window.first, first);
    window.last = std::max(window.last, last);
}

} // namespace

TLoadSurvey TLoadSurvey::Known(const TFileWindow& data, const TFileWindow& wanted) {
    TLoadSurvey survey(wanted);
    if (!data.Empty())
        survey.Add(data.first, data.last);
    return survey;
}

void TLoadSurvey::Data(std::size_t, uint32_t address, const uint8_t*, std::size_t length) {
    // Computed in 64 bits, so address FFFFFFF0h with 32 bytes gives 10000000Fh and does not wrap.
    if (length > 0)
        Add(address, uint64_t{address} + length - 1);
}

void TLoadSurvey::Add(uint64_t first, uint64_t last) {
    // A record that starts below the end of an earlier one clears ascending: 10h..1Fh followed by
    // 18h..20h is not ascending.
    if (first < end_)
        ascending_ = false;
    end_ = std::max(end_, last + 1);
    Widen(extent_, first, last);
    const uint64_t from = std::max(first, wanted_.first);
    const uint64_t to = std::min(last, wanted_.last);
    // Only the part that overlaps the wanted window widens placed: 0..FFh against a wanted window
    // of 80h..1FFh adds 80h..FFh.
    if (!wanted_.Empty() && from <= to)
        Widen(placed_, from, to);
}

void TLoadSurvey::Note(std::size_t line, const std::string& text) {
    notes_.push_back("line " + std::to_string(line) + ": " + text);
}

} // namespace zuv::filetype

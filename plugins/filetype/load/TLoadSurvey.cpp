/*
 * Surveys a file's data records one address range at a time. Add widens the extent of all data and
 * the placed part within the wanted window, and counts what falls outside into runs. It clears the
 * ascending flag when a range starts below the end of any range before it.
 */
#include "filetype/load/TLoadSurvey.h"

#include <algorithm>

#include "filetype/TFileTypeError.h"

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
    if (length > 0)
        Add(address, uint64_t{address} + length - 1);
}

void TLoadSurvey::Add(uint64_t first, uint64_t last) {
    // end_ is one past the highest address seen, so a range that starts exactly there keeps the
    // order ascending: 100h..1FFh followed by 200h..2FFh does.
    if (first < end_)
        ascending_ = false;
    end_ = std::max(end_, last + 1);
    Widen(extent_, first, last);
    if (wanted_.Empty())
        return; // nothing lands: the load is refused
    const uint64_t from = std::max(first, wanted_.first);
    const uint64_t to = std::min(last, wanted_.last);
    if (from <= to)
        Widen(placed_, from, to);
    // Parts below and above the wanted window are added separately, so a record wider than the
    // window counts on both sides.
    if (first < wanted_.first)
        outside_.Add(first, std::min(last, wanted_.first - 1));
    if (last > wanted_.last)
        outside_.Add(std::max(first, wanted_.last + 1), last);
}

std::string TLoadSurvey::OutsideNote() const {
    if (outside_.Count() == 0)
        return {};
    const TFileWindow span = outside_.Span();
    return std::to_string(outside_.Count()) + " bytes of the file lie outside the file range " +
           HexValue(wanted_.first, 8) + ".." + HexValue(wanted_.last, 8) +
           " and were not loaded (file addresses " + HexValue(span.first, 8) + ".." +
           HexValue(span.last, 8) + ").";
}

void TLoadSurvey::Note(std::size_t line, const std::string& text) {
    notes_.push_back("line " + std::to_string(line) + ": " + text);
}

} // namespace zuv::filetype

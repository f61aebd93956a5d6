#pragma once
// What the first reading of a load learns of a file without keeping its data: where the data
// lies, which part of it the load places and what lies outside, whether it comes in ascending
// order (so that no address can be given twice), and the notes for the log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filetype/TFileWindow.h"
#include "filetype/load/TAddressRuns.h"
#include "filetype/load/TRecordSink.h"

namespace zuv::filetype {

class TLoadSurvey : public TRecordSink {
public:
    // A load that places the file addresses `wanted`.
    explicit TLoadSurvey(const TFileWindow& wanted) : wanted_(wanted) {}
    // The survey of one run of data known without reading it.
    static TLoadSurvey Known(const TFileWindow& data, const TFileWindow& wanted);

    void Data(std::size_t line, uint32_t address, const uint8_t* data, std::size_t length) override;
    void Note(std::size_t line, const std::string& text) override;

    // All the file's data, and the part of it that is placed; empty when there is none.
    const TFileWindow& Extent() const { return extent_; }
    const TFileWindow& Placed() const { return placed_; }
    bool Ascending() const { return ascending_; }
    // "line N: ..." for every note of the reader.
    const std::vector<std::string>& Notes() const { return notes_; }
    // How many bytes of the file lie outside the addresses the load places, and where; an
    // empty text when none do.
    std::string OutsideNote() const;

private:
    void Add(uint64_t first, uint64_t last);

    TFileWindow wanted_;
    TFileWindow extent_;
    TFileWindow placed_;
    TAddressRuns outside_;
    uint64_t end_ = 0; // just past the highest address so far
    bool ascending_ = true;
    std::vector<std::string> notes_;
};

} // namespace zuv::filetype

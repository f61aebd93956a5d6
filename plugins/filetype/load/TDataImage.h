#pragma once
// The data of a checked file: its bytes by file address, as runs of consecutive addresses in
// file order. Filled by a reader; nothing reaches the edit buffer before it is complete.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "filetype/load/TRecordSink.h"

namespace zuv::filetype {

struct TSegment {
    uint32_t address;
    uint64_t length;
    std::size_t offset; // of its first byte in the image's byte store
};

class TDataImage : public TRecordSink {
public:
    // Makes room for `bytes` bytes at once when a reader knows an upper bound. Memory that is
    // reserved and never filled costs address space only.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    void Data(std::size_t line, uint32_t address, const uint8_t* data, std::size_t length) override;
    void Note(std::size_t line, const std::string& text) override;

    const std::vector<TSegment>& Segments() const { return segments_; }
    const uint8_t* Bytes(const TSegment& segment) const { return bytes_.data() + segment.offset; }

    // "line N: ..." for every note of the reader.
    const std::vector<std::string>& Notes() const { return notes_; }

    // The lowest address that the file gives two different values, if any.
    std::optional<uint32_t> FindConflict() const;

private:
    // Filled by appending only, so that no byte is cleared before it is written.
    std::vector<uint8_t> bytes_;
    std::vector<TSegment> segments_;
    std::vector<std::string> notes_;
    uint64_t highestEnd_ = 0;
    bool ascending_ = true;
};

} // namespace zuv::filetype

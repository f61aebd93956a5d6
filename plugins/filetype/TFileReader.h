#pragma once
// A file opened for reading in pieces, so that a reader never needs the whole file in memory at
// once; every failure raises TFileTypeError saying why the file cannot be read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "filetype/TFileDescriptor.h"

namespace zuv::filetype {

class TFileReader {
public:
    // Refuses a file that cannot be opened or is not a regular file.
    explicit TFileReader(const std::string& path);

    // The size the file had when it was opened.
    uint64_t Size() const { return size_; }
    // Fills `out` with the next `count` bytes, fewer only at the end of the file; gives how
    // many it read.
    std::size_t Read(char* out, std::size_t count);

private:
    TFileDescriptor file_;
    uint64_t size_ = 0;
};

} // namespace zuv::filetype

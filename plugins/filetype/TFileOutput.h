#pragma once
// A file written in blocks beside the one it replaces and put in its place only when complete:
// a save that fails half-way leaves the old file whole and no partial file behind.
#include <cstdint>
#include <string>
#include <string_view>

#include "filetype/TFileDescriptor.h"

namespace zuv::filetype {

class TFileOutput {
public:
    // The content starts at byte `offset` of the file; the bytes before it read as 0. Raises
    // TFileTypeError saying why the file cannot be written, as every member does.
    TFileOutput(const std::string& path, uint64_t offset);
    // Removes the unfinished file unless Commit ran.
    ~TFileOutput();
    TFileOutput(const TFileOutput&) = delete;
    TFileOutput& operator=(const TFileOutput&) = delete;

    void Write(std::string_view block);
    // Closes the written file and puts it in the place of the target.
    void Commit();

private:
    std::string target_;
    std::string written_;
    TFileDescriptor file_;
    uint64_t offset_;
    bool committed_ = false;
};

} // namespace zuv::filetype

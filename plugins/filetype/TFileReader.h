#pragma once
// A file opened for reading in pieces, so that a reader never needs the whole file in memory at
// once; every failure raises TFileTypeError saying why the file cannot be read. It remembers
// what the file was when it was opened, so that a load can tell that it changed meanwhile.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "filetype/TFileDescriptor.h"

namespace zuv::filetype {

class TFileReader {
public:
    // Called after every read with the number of bytes read from this file so far, so that a
    // test can change the file at a known point of a load; none in the program.
    using ReadHook = std::function<void(const std::string& path, uint64_t done)>;
    static void SetReadHook(ReadHook hook);

    // Refuses a file that cannot be opened or is not a regular file.
    explicit TFileReader(const std::string& path);

    // The size the file had when it was opened.
    uint64_t Size() const { return size_; }
    // Fills `out` with the next `count` bytes, fewer only at the end of the file; gives how
    // many it read.
    std::size_t Read(char* out, std::size_t count);
    // Reads from the start again.
    void Rewind();
    // Goes on reading at byte `offset`.
    void Seek(uint64_t offset);
    // Raises when the file's size or modification time is no longer what it was at opening.
    void RequireUnchanged() const;

private:
    std::string path_;
    TFileDescriptor file_;
    uint64_t size_ = 0;
    timespec modified_{};
    uint64_t done_ = 0;
};

} // namespace zuv::filetype

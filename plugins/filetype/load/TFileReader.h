#pragma once
// A file opened for reading in pieces, so that a reader never needs the whole file in memory at
// once; every failure raises TFileTypeError saying why the file cannot be read. It remembers
// what the file was when it was opened, so that a load can tell that it changed meanwhile.
//
// Once asked to, the reading up to the next seek after a read keeps a fingerprint of every piece
// it reads; a later reading must ask for the same pieces and find the same bytes in them, or the
// read raises before the bytes are handed on. So what a second reading gives is exactly what
// the first one gave, whatever happened to the file in between: size and time prove nothing.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "filetype/load/TFileDescriptor.h"

namespace zuv::filetype {

class TFileReader {
public:
    // Called after every read with the number of bytes read from this file so far, so that a
    // test can change the file at a known point of a load; none in the program.
    using ReadHook = std::function<void(const std::string& path, uint64_t done)>;
    static void SetReadHook(ReadHook hook);

    // Refuses a file that cannot be opened or is not a regular file, without waiting for a named
    // pipe's writer.
    explicit TFileReader(const std::string& path);

    // The size the file had when it was opened.
    uint64_t Size() const { return size_; }
    // Fills `out` with the next `count` bytes, fewer only at the end of the file; gives how
    // many it read. In a later reading, raises when they are not what the first one read there.
    std::size_t Read(char* out, std::size_t count);
    // The reading that begins now will be read again: it keeps what a later one must find. A
    // file read once costs no fingerprints.
    void KeepFingerprints() { keep_ = true; }
    // Reads from the start again.
    void Rewind();
    // Goes on reading at byte `offset`; after a read, a later reading begins.
    void Seek(uint64_t offset);
    // Raises when the file's size or modification time is no longer what it was at opening.
    void RequireUnchanged() const;

private:
    // One read of the first reading: where, how much was asked for and given, and what.
    struct TPiece {
        uint64_t offset;
        std::size_t asked;
        std::size_t given;
        uint64_t fingerprint;
    };

    std::size_t ReadFile(char* out, std::size_t count);
    void RequireFirstPiece(const char* bytes, std::size_t asked, std::size_t given);

    std::string path_;
    TFileDescriptor file_;
    uint64_t size_ = 0;
    timespec modified_{};
    uint64_t done_ = 0;
    uint64_t position_ = 0;
    std::vector<TPiece> first_;
    bool keep_ = false;    // the first reading keeps fingerprints
    bool later_ = false;   // in a reading after the first
    std::size_t next_ = 0; // the first reading's piece that this one reads next
};

} // namespace zuv::filetype

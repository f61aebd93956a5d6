#pragma once
// Bytes put aside to be read back later: in memory up to a budget, past it in an unlinked
// temporary file, so that putting a large part of the buffer aside costs page cache that the
// system may write out rather than the process's own memory. Without a temporary file the
// bytes stay in memory.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/FileDescriptor.h"

namespace zuv {

class TKeptBytes {
public:
    // Where a run of bytes is kept.
    struct TPlace {
        bool inFile;
        uint64_t offset;
    };

    explicit TKeptBytes(uint64_t memoryBudget) : budget_(memoryBudget) {}

    // Past the memory budget the bytes go to the file, and where it fails to memory all the
    // same; within the budget the file takes them when memory runs out. Raises EZuvError saying
    // so when neither takes them.
    TPlace Put(const uint8_t* bytes, uint64_t count);
    // Reads back `count` bytes put at `place`; raises EZuvError when the file fails.
    void Get(const TPlace& place, uint8_t* out, uint64_t count) const;

private:
    // The temporary file, made at its first use; false when none can be made or written.
    bool PutInFile(const uint8_t* bytes, uint64_t count);
    // Raises std::bad_alloc when memory runs out.
    TPlace PutInMemory(const uint8_t* bytes, uint64_t count);

    uint64_t budget_;
    std::vector<uint8_t> memory_;
    std::optional<platform::FileDescriptor> file_;
    int fileError_ = 0; // why the file failed; 0 while it works
    uint64_t fileSize_ = 0;
};

} // namespace zuv

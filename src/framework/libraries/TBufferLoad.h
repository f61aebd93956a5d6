#pragma once
// One load of a file into the edit buffer through a file-type library, which the buffer
// survives whatever the library does: from the start every change of the buffer, the
// optional clear of the range first, is kept (TBufferJournal) and given back when the load
// fails; the library is told so and keeps nothing itself. While the library runs, writes past
// the buffer's limit are counted with those outside the write window instead of refused, and a
// write that should have landed but did not fails the load, whatever the library reports.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/buffer/TBufferJournal.h"

namespace zuv {

class TNFileType;
class TVirtBuffer;

class TBufferLoad {
public:
    // The four values of the load, as the person gave them.
    struct TRange {
        uint32_t fileStart;
        uint32_t fileEnd;
        uint32_t bufferStart;
        uint32_t bufferEnd;
    };

    // Clears the buffer range with `clearValue`, when given, as TVirtBuffer::Fill does; a clear
    // that fails fails the load.
    TBufferLoad(TVirtBuffer& buffer, const TRange& range, std::optional<uint8_t> clearValue);

    // True when the clear worked, the library loaded the file and every write that the buffer's
    // write window and limit let through landed; the writes they dropped are the buffer's
    // Dropped().
    bool Run(TNFileType& type, const std::string& fileName);
    // True when the library itself reported that it could not load the file.
    bool LibraryFailed() const { return libraryFailed_; }
    // Puts the buffer back as it was before the clear. Answers `reason` (the library's, or
    // empty) followed by what did not reach the buffer and what could not be put back.
    std::string GiveBack(std::string reason);

private:
    // What of the clear and the file did not reach the buffer; empty when all of it did.
    std::string NotLanded() const;

    TVirtBuffer& buffer_;
    TRange range_;
    TBufferJournal journal_;
    std::string clearFailure_;
    bool libraryFailed_ = false;
};

} // namespace zuv

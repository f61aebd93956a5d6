#pragma once
// One load of a file into the edit buffer through a file-type library, which the buffer
// survives whatever the library does: from the start every change of the buffer, the
// optional clear of the range first, is kept (TBufferJournal) and given back when the load
// fails; the library is told so and keeps nothing itself. While the library runs, writes past
// the buffer's limit are counted with those outside the write window instead of refused.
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

    // Clears the buffer range with `clearValue`, when given, as TVirtBuffer::Fill does.
    TBufferLoad(TVirtBuffer& buffer, const TRange& range, std::optional<uint8_t> clearValue);

    // True when the library loaded the file; the writes it dropped are the buffer's Dropped().
    bool Run(TNFileType& type, const std::string& fileName);
    // Puts the buffer back as it was before the clear.
    void GiveBack() { journal_.Restore(); }

private:
    TVirtBuffer& buffer_;
    TRange range_;
    TBufferJournal journal_;
};

} // namespace zuv

#include "framework/libraries/TBufferLoad.h"

#include "framework/buffer/TVirtBuffer.h"
#include "framework/libraries/TNFileType.h"

namespace zuv {

namespace {

// Counts from zero the writes the buffer cannot take, those past its limit among them, for
// the lifetime of the object; the count stays readable afterwards.
class DropCount {
public:
    explicit DropCount(TVirtBuffer& buffer) : buffer_(buffer) {
        buffer_.ResetDropped();
        buffer_.SetDropPastLimit(true);
    }
    ~DropCount() { buffer_.SetDropPastLimit(false); }
    DropCount(const DropCount&) = delete;
    DropCount& operator=(const DropCount&) = delete;

private:
    TVirtBuffer& buffer_;
};

} // namespace

TBufferLoad::TBufferLoad(TVirtBuffer& buffer, const TRange& range,
                         std::optional<uint8_t> clearValue)
    : buffer_(buffer), range_(range), journal_(buffer) {
    if (clearValue)
        buffer_.Fill(range.bufferStart, range.bufferEnd, *clearValue);
}

bool TBufferLoad::Run(TNFileType& type, const std::string& fileName) {
    const DropCount counting(buffer_);
    return type.LoadFile(
        fileName, static_cast<int32_t>(range_.fileStart), static_cast<int32_t>(range_.fileEnd),
        static_cast<int32_t>(range_.bufferStart), static_cast<int32_t>(range_.bufferEnd));
}

} // namespace zuv

#include "framework/buffer/TReversibleFill.h"

#include <algorithm>
#include <cstring>

#include "framework/buffer/TVirtBuffer.h"

namespace zuv {

TReversibleFill::TReversibleFill(TVirtBuffer& buffer, uint32_t start, uint32_t end, uint8_t value)
    : buffer_(buffer), start_(start), nothingLoaded_(buffer.NothingLoaded()) {
    // The same range that Fill limits itself to; nothing past the block exists to keep.
    const uint32_t last = buffer.Size() > 0 ? std::min(end, buffer.Size() - 1) : 0;
    if (start < last) {
        count_ = last - start + 1;
        kept_ = std::make_unique_for_overwrite<uint8_t[]>(count_);
        std::memcpy(kept_.get(), buffer.Data() + start, count_);
    }
    buffer.Fill(start, end, value);
}

void TReversibleFill::Restore() {
    if (count_ > 0)
        buffer_.PutBlock(start_, kept_.get(), count_);
    buffer_.RestoreNothingLoaded(nothingLoaded_);
}

} // namespace zuv

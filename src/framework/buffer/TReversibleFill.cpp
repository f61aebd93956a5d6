#include "framework/buffer/TReversibleFill.h"

#include <algorithm>

#include "framework/buffer/TVirtBuffer.h"

namespace zuv {

TReversibleFill::TReversibleFill(TVirtBuffer& buffer, uint32_t start, uint32_t end, uint8_t value)
    : buffer_(buffer), start_(start), nothingLoaded_(buffer.NothingLoaded()) {
    // The same range that Fill limits itself to, read without growing the buffer.
    const uint32_t last = buffer.Size() > 0 ? std::min(end, buffer.Size() - 1) : 0;
    if (start < last) {
        kept_.reserve(last - start + 1);
        for (uint32_t address = start; address <= last; ++address)
            kept_.push_back(buffer.ReadByte(address));
    }
    buffer.Fill(start, end, value);
}

void TReversibleFill::Restore() {
    for (size_t i = 0; i < kept_.size(); ++i)
        buffer_.WriteByte(start_ + static_cast<uint32_t>(i), kept_[i]);
    buffer_.RestoreNothingLoaded(nothingLoaded_);
}

} // namespace zuv

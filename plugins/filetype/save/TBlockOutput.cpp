/*
 * Gathers text in one block of fixed size and passes each full block to the deliver callback.
 * Writers either fill Room and then Advance, or call Append, and must Flush at the end to hand on
 * the rest.
 */
#include "filetype/save/TBlockOutput.h"

#include <algorithm>
#include <cstring>

namespace zuv::filetype {

TBlockOutput::TBlockOutput(Deliver deliver, std::size_t blockSize)
    : deliver_(std::move(deliver)), block_(new char[blockSize]), size_(blockSize) {}

char* TBlockOutput::Room(std::size_t count) {
    // Flushing when the block's rest is too small leaves a whole empty block, which is why count
    // may be at most size_.
    if (size_ - used_ < count)
        Flush();
    return block_.get() + used_;
}

void TBlockOutput::Append(std::string_view text) {
    while (!text.empty()) {
        // Pieces no larger than the block keep Room's rule: 150 KiB of text with 64 KiB blocks
        // goes as 64, 64 and 22 KiB.
        const std::size_t count = std::min(text.size(), size_);
        std::memcpy(Room(count), text.data(), count);
        Advance(count);
        text.remove_prefix(count);
    }
}

void TBlockOutput::Flush() {
    if (used_ == 0)
        return;
    deliver_(std::string_view(block_.get(), used_));
    used_ = 0;
}

} // namespace zuv::filetype

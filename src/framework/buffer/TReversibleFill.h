#pragma once
// A fill of a buffer range that can be taken back: the bytes it may overwrite are kept aside
// first, so a load that fails after clearing its range leaves the buffer as it was.
#include <cstdint>
#include <memory>

namespace zuv {

class TVirtBuffer;

class TReversibleFill {
public:
    // Keeps the bytes that TVirtBuffer::Fill (start, end, value) may change, then fills.
    TReversibleFill(TVirtBuffer& buffer, uint32_t start, uint32_t end, uint8_t value);
    TReversibleFill(const TReversibleFill&) = delete;
    TReversibleFill& operator=(const TReversibleFill&) = delete;

    // Writes the kept bytes back and puts back the buffer's nothing-loaded flag.
    void Restore();

private:
    TVirtBuffer& buffer_;
    uint32_t start_ = 0;
    uint32_t count_ = 0;
    bool nothingLoaded_ = true;
    std::unique_ptr<uint8_t[]> kept_;
};

} // namespace zuv

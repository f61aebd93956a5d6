#pragma once
// The buffer bytes a load overwrites, kept so that a load that fails after landing gives them
// back. Each 4 KiB page of the buffer is kept once, before the load first writes into it; a page
// that holds one value throughout (a cleared or fresh buffer) costs a few bytes, so a load over
// such a range holds no copy of what it replaces.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zuv/FrameworkStruct.h"

namespace zuv::filetype {

class TUndoJournal {
public:
    // For writes into buffer addresses first..last, both included.
    TUndoJournal(GetBufferByteFn getByte, uint32_t first, uint32_t last);

    // Keeps what the `count` bytes from `address` on hold, unless kept already.
    void Keep(uint32_t address, uint64_t count) {
        const uint64_t lastPage = (address + count - 1 - first_) / PageSize;
        for (uint64_t page = (address - first_) / PageSize; page <= lastPage; ++page) {
            if (!(kept_[page / 64] >> (page % 64) & 1))
                KeepPage(page);
        }
    }
    // Writes every kept byte back.
    void Restore(PutBufferByteFn putByte) const;

private:
    static constexpr uint64_t PageSize = 4096;
    static constexpr int16_t Mixed = -1;

    // Buffer bytes from `address` on that held `value` throughout, or, when Mixed, the ones at
    // `literal` in literals_.
    struct TRun {
        uint32_t address;
        uint32_t length;
        int16_t value;
        std::size_t literal;
    };

    void KeepPage(uint64_t page);
    void AddRun(uint32_t address, const uint8_t* bytes, uint32_t length);

    GetBufferByteFn getByte_;
    uint32_t first_;
    uint32_t last_;
    std::vector<uint64_t> kept_; // one bit a page
    std::vector<TRun> runs_;
    std::vector<uint8_t> literals_;
};

} // namespace zuv::filetype

#pragma once
// Takes back every change of the edit buffer made while it lives: a clear, a block copy, each
// byte a file-type library writes. The buffer hands it each 4 KiB page before the page's first
// change; a page of one value costs a few bytes, a page the buffer grows into costs nothing,
// and the rest is kept aside in memory up to an eighth of the buffer, then in a temporary file
// (TKeptBytes), so that even a load over the whole buffer stays near the buffer's own size.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/buffer/TKeptBytes.h"
#include "framework/buffer/TVirtBuffer.h"

namespace zuv {

class TBufferJournal {
public:
    // Attaches to the buffer, which must outlive it; one journal at a time.
    explicit TBufferJournal(TVirtBuffer& buffer);
    ~TBufferJournal();
    TBufferJournal(const TBufferJournal&) = delete;
    TBufferJournal& operator=(const TBufferJournal&) = delete;

    // Keeps the pages of first..last (both inside the block) that are not kept yet.
    void Keep(uint32_t first, uint32_t last);
    // The kept pages that run on from the last one kept or asked for, as addresses
    // [first, end): the buffer writes there with no further word to the journal.
    uint64_t KeptFirst() const { return uint64_t{runFirst_} * PageSize; }
    uint64_t KeptEnd() const { return uint64_t{runEnd_} * PageSize; }

    // What Restore could not put back, and why.
    struct TGap {
        TVirtBuffer::TWriteTally Bytes;
        std::string Reason;
    };
    // Puts every changed byte back as it was, bytes the buffer grew into back to 0, and the
    // buffer's nothing-loaded flag back; the buffer keeps its size. Bytes kept in the temporary
    // file that cannot be read back stay as they are, and the answer names them.
    TGap Restore();

private:
    static constexpr uint32_t PageSize = 4096;
    static constexpr int16_t Mixed = -1;

    // Bytes from `address` on that held `value` throughout, or, when Mixed, the ones at `place`.
    struct TRun {
        uint32_t address;
        uint32_t length;
        int16_t value;
        TKeptBytes::TPlace place;
    };

    bool IsKept(uint32_t page) const { return kept_[page / 64] >> (page % 64) & 1; }
    void MarkKept(uint32_t page) { kept_[page / 64] |= uint64_t{1} << (page % 64); }
    // Keeps pages first..last, none of them kept yet, all below the size the buffer had.
    void KeepPages(uint32_t first, uint32_t last);
    void KeepMixed(uint32_t address, uint32_t length);
    void PutKept(const TRun& run, TGap& gap);
    void Follow(uint32_t firstPage, uint32_t lastPage);
    void PutValue(uint32_t address, uint32_t length, uint8_t value);

    TVirtBuffer& buffer_;
    uint32_t size_;
    bool nothingLoaded_;
    TKeptBytes bytes_;
    std::vector<uint64_t> kept_; // one bit a page of the buffer's largest block
    std::vector<TRun> runs_;
    uint32_t runFirst_ = 0;
    uint32_t runEnd_ = 0;
};

} // namespace zuv

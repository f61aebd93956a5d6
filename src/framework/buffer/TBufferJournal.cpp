/*
 * Keeps the old contents of the edit buffer page by page before they change, and writes them back
 * on Restore. The buffer calls Keep with each range it is about to change. Every page not yet
 * marked in the bit set kept_ is stored once, either as a run of one value or as bytes in
 * TKeptBytes, so later changes to that page cost nothing. Follow tracks a stretch of consecutive
 * kept pages that the buffer may write into without asking again. Restore replays runs_ in address
 * order through PutBlock.
 */
#include "framework/buffer/TBufferJournal.h"

#include <algorithm>
#include <cstring>

#include "framework/buffer/TVirtBuffer.h"
#include "zuv/Guard.h"

namespace zuv {

namespace {

// One bit per page of the largest possible block, so every page the buffer can grow into has a bit
// in kept_.
constexpr uint64_t PageCount = TVirtBuffer::MaxSize / 4096;
constexpr uint32_t RestoreChunk = 64 * 1024;

bool Uniform(const uint8_t* bytes, uint32_t length) {
    // All bytes are equal exactly when each byte equals the next one, which comparing the range
    // with itself shifted by one tests; 0 or 1 bytes count as uniform.
    return length <= 1 || std::memcmp(bytes, bytes + 1, length - 1) == 0;
}

} // namespace

// The size and the flag are taken as they are now, because Restore goes back to these; the memory
// budget for kept bytes is an eighth of the buffer's size.
TBufferJournal::TBufferJournal(TVirtBuffer& buffer)
    : buffer_(buffer), size_(buffer.Size()), nothingLoaded_(buffer.NothingLoaded()),
      bytes_(buffer.Size() / 8), kept_(PageCount / 64) {
    buffer_.SetJournal(this);
}

TBufferJournal::~TBufferJournal() {
    buffer_.SetJournal(nullptr);
}

void TBufferJournal::Keep(uint32_t first, uint32_t last) {
    const uint32_t firstPage = first / PageSize;
    const uint32_t lastPage = last / PageSize;
    // Pages that start at or past the old size held nothing: they only need marking.
    const uint32_t oldPages = static_cast<uint32_t>((uint64_t{size_} + PageSize - 1) / PageSize);
    // Unkept pages are gathered into stretches. If pages 2 and 6 are already kept, one KeepPages
    // call covers pages 3..5.
    for (uint32_t page = firstPage; page <= lastPage;) {
        if (IsKept(page)) {
            ++page;
            continue;
        }
        uint32_t end = page;
        while (end <= lastPage && !IsKept(end))
            ++end;
        // Only the part below the old size is copied. With size_ 10000, oldPages is 3, so a
        // stretch of pages 2..4 keeps page 2 and merely marks pages 3 and 4.
        if (page < oldPages)
            KeepPages(page, std::min(end, oldPages) - 1);
        // Marked once kept: a page that could not be kept is tried again at its next change.
        for (; page < end; ++page)
            MarkKept(page);
    }
    Follow(firstPage, lastPage);
}

void TBufferJournal::KeepPages(uint32_t first, uint32_t last) {
    const uint32_t from = first * PageSize;
    // The last page is cut at the old size: page 2 of a 10000-byte buffer keeps bytes 8192..9999,
    // which is 1808 bytes.
    const uint32_t to =
        static_cast<uint32_t>(std::min<uint64_t>(uint64_t{last + 1} * PageSize, size_));
    const uint8_t* const data = buffer_.Data();
    // Pages of one value each become a run of their own; the others are kept in one piece.
    uint32_t mixedFrom = from;
    for (uint32_t address = from; address < to; address += PageSize) {
        const uint32_t length = std::min(PageSize, to - address);
        if (!Uniform(data + address, length))
            continue;
        // The mixed bytes before this uniform page are stored first, so runs_ stays in address
        // order.
        KeepMixed(mixedFrom, address - mixedFrom);
        mixedFrom = address + length;
        const int16_t value = data[address];
        // A uniform page that directly follows a run of the same value lengthens that run, so a
        // cleared region of many pages costs one entry.
        if (!runs_.empty() && runs_.back().value == value &&
            runs_.back().address + uint64_t{runs_.back().length} == address)
            runs_.back().length += length;
        else
            runs_.push_back({address, length, value, {}});
    }
    KeepMixed(mixedFrom, to - mixedFrom);
}

void TBufferJournal::KeepMixed(uint32_t address, uint32_t length) {
    if (length > 0)
        runs_.push_back({address, length, Mixed, bytes_.Put(buffer_.Data() + address, length)});
}

void TBufferJournal::Follow(uint32_t firstPage, uint32_t lastPage) {
    // A range that touches or overlaps the tracked stretch widens it; otherwise the stretch starts
    // again at the new range.
    if (firstPage <= runEnd_ && lastPage + 1 >= runFirst_) {
        runFirst_ = std::min(runFirst_, firstPage);
        runEnd_ = std::max(runEnd_, lastPage + 1);
    } else {
        runFirst_ = firstPage;
        runEnd_ = lastPage + 1;
    }
    // The stretch grows over any already kept pages that follow, so the area the buffer can write
    // into directly reaches as far as possible.
    while (runEnd_ < PageCount && IsKept(runEnd_))
        ++runEnd_;
}

TBufferJournal::TGap TBufferJournal::Restore() {
    TGap gap;
    for (const TRun& run : runs_) {
        if (run.value == Mixed)
            PutKept(run, gap);
        else
            PutValue(run.address, run.length, static_cast<uint8_t>(run.value));
    }
    // Bytes the buffer grew into held 0 before, since Grow clears them.
    if (buffer_.Size() > size_)
        PutValue(size_, buffer_.Size() - size_, 0);
    buffer_.RestoreNothingLoaded(nothingLoaded_);
    return gap;
}

// Through a block of its own: an undo must not need memory, which may be what ran out.
void TBufferJournal::PutKept(const TRun& run, TGap& gap) {
    uint8_t chunk[RestoreChunk];
    for (uint32_t done = 0; done < run.length;) {
        const uint32_t count = std::min(run.length - done, RestoreChunk);
        try {
            bytes_.Get({run.place.inFile, run.place.offset + done}, chunk, count);
        } catch (...) {
            // Only the first failure's text is kept; later failures only add to the tally.
            if (gap.Bytes.Count == 0)
                gap.Reason = CurrentExceptionText();
            // The rest of this run stays as it is, while the other runs are still put back.
            gap.Bytes.Add(run.address + done, run.length - done);
            return;
        }
        buffer_.PutBlock(run.address + done, chunk, count);
        done += count;
    }
}

void TBufferJournal::PutValue(uint32_t address, uint32_t length, uint8_t value) {
    // A page of the value is built on the stack and written in pieces of up to 4096 bytes, so this
    // path needs no heap memory either.
    uint8_t page[PageSize];
    std::memset(page, value, sizeof page);
    for (uint32_t done = 0; done < length;) {
        const uint32_t count = std::min(length - done, PageSize);
        buffer_.PutBlock(address + done, page, count);
        done += count;
    }
}

} // namespace zuv

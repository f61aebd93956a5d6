#pragma once
// The edit buffer: one byte block addressed from 0 that grows on demand in 8 MiB steps up to
// 256 MiB, with an optional write window outside which writes are dropped, a flag that says
// nothing has been loaded yet, and a checksum reported to a change callback (none when the
// device library computes it and delivered none).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zuv {

class TBufferJournal;

class TVirtBuffer {
public:
    using ChangeCallback = std::function<void(std::optional<int32_t> checksum)>;

    static constexpr uint32_t MaxSize = 0x10000000;
    static constexpr uint32_t GrowthStep = 0x800000;
    // The word widths the checksum knows, in bits.
    static constexpr int32_t MinWordBits = 1;
    static constexpr int32_t MaxWordBits = 16;

    // Raises EZuvError when the size is above MaxSize or the block cannot be allocated.
    explicit TVirtBuffer(uint32_t size);

    // ReadByte and WriteByte carry every file load and library callback: they stay inline and
    // only leave the block for growth. Both raise EZuvError at or past MaxSize.
    uint8_t ReadByte(uint32_t address) {
        if (address >= size_) [[unlikely]]
            Grow(address);
        return data_.get()[address];
    }
    void WriteByte(uint32_t address, uint8_t value) {
        if (!TryWriteByte(address, value)) [[unlikely]]
            WriteByteChecked(address, value);
    }
    // The common write, with one test: a byte inside the block and the write window, once
    // something has been loaded, is stored and true is given. Otherwise nothing happens and the
    // result is false; WriteByte then takes the byte through every rule.
    bool TryWriteByte(uint32_t address, uint8_t value) noexcept {
        if (address - plainFirst_ >= plainCount_)
            return false;
        data_.get()[address] = value;
        return true;
    }

    // Grows the block to hold address, or raises EZuvError and leaves it as it was, so that a
    // bulk write can fail before its first byte rather than halfway.
    void Reserve(uint64_t address) {
        if (address >= size_)
            Grow(address);
    }

    // Writes start..end (inclusive, end limited to the last byte) through the write window;
    // writes nothing unless start is below the limited end.
    void Fill(uint32_t start, uint32_t end, uint8_t value);
    void Clear(uint8_t value) { Fill(0, size_ - 1, value); }
    // Copies start..end so that start lands at destination, as memmove would, ignoring the
    // write window; refused when start equals destination, start is not below end, or either
    // range reaches past the block.
    void CopyBlock(uint32_t start, uint32_t end, uint32_t destination);
    // Stores count bytes from start on as they are, ignoring the write window, the
    // nothing-loaded flag and the journal, as an undo needs; refused when they reach past the
    // block.
    void PutBlock(uint32_t start, const uint8_t* bytes, uint32_t count);
    // While set, every write, fill and copy first hands the journal the bytes it changes; set
    // and cleared by the journal itself.
    void SetJournal(TBufferJournal* journal);
    bool Journaled() const { return journal_ != nullptr; }

    // On when start is below end, else off.
    void SetWriteWindow(uint32_t start, uint32_t end);
    void ClearWriteWindow();

    // Switching it on recomputes the checksum at once.
    void SetAutoChecksum(bool on);
    void UpdateChecksum();
    // Stores the checksum and tells the change callback unless notification is suppressed.
    void SetChecksum(std::optional<int32_t> checksum);
    // The buffer's own checksum over the active device's range, or over the whole block with
    // 8-bit words when no device is active.
    int32_t InternalChecksum();
    // The same sum for given parameters: word width 1..16 bits (else EZuvError), a step in
    // units, and the first and last buffer byte, both inclusive.
    int32_t InternalChecksum(int32_t wordBits, uint32_t step, int64_t first, int64_t last);

    uint32_t Size() const { return size_; }
    std::optional<int32_t> Checksum() const { return checksum_; }
    bool AutoChecksum() const { return autoChecksum_; }
    bool NothingLoaded() const { return nothingLoaded_; }
    // Puts the flag back as it was before an operation that is being undone.
    void RestoreNothingLoaded(bool nothingLoaded);
    bool WriteWindowOn() const { return windowOn_; }
    uint32_t WriteWindowStart() const { return windowStart_; }
    uint32_t WriteWindowEnd() const { return windowEnd_; }

    // Writes counted by address: how many, and the lowest and the highest address among them.
    struct TWriteTally {
        uint64_t Count = 0;
        uint32_t First = 0;
        uint32_t Last = 0;
        // Counts the `count` writes from `first` on.
        void Add(uint32_t first, uint64_t count);
    };
    // From BeginLoad to EndLoad a file load runs. Its counts start at zero; a write at or past
    // MaxSize is dropped and counted as one outside the window is, instead of raising, so that
    // the load leaves such bytes out and says so once; and LoseWrites counts. The counts stay
    // readable after EndLoad.
    void BeginLoad();
    void EndLoad() { loading_ = false; }
    // The writes the window dropped during the last load (those past MaxSize among them).
    const TWriteTally& Dropped() const { return dropped_; }
    // The writes of the last load that should have landed but did not, and the first one's
    // reason: the block could not grow, the journal could not keep the page, a library's
    // callback failed. Once one is lost the load fails anyway: every later write that needs more
    // than a plain store is counted here without being tried.
    const TWriteTally& Lost() const { return lost_; }
    const std::string& LostReason() const { return lostReason_; }
    // Counts `count` writes from `address` on that failed for `reason`, while a load runs;
    // outside a load it does nothing.
    void LoseWrites(uint32_t address, uint64_t count, const std::string& reason) noexcept;
    // The addresses a write can reach: the window's, below MaxSize.
    uint32_t WritableFirst() const { return windowOn_ ? windowStart_ : 0; }
    uint32_t WritableLast() const { return std::min(windowOn_ ? windowEnd_ : ~0u, MaxSize - 1); }
    // The block itself, for scans that must not go byte by byte; valid until the block grows.
    const uint8_t* Data() const { return data_.get(); }
    bool NotificationSuppressed() const { return notificationSuppressed_; }
    void SetNotificationSuppressed(bool suppressed) { notificationSuppressed_ = suppressed; }
    void SetChangeCallback(ChangeCallback callback) { onChange_ = std::move(callback); }

private:
    struct FreeBlock {
        void operator()(uint8_t* block) const { std::free(block); }
    };

    // Enlarges the block in whole steps until it holds address, keeping it unchanged when
    // that is not possible.
    void Grow(uint64_t address);
    // The write window, growth and the nothing-loaded flag, in that order.
    void WriteByteChecked(uint32_t address, uint8_t value);
    // Works out which writes TryWriteByte may take, after any change of the block's size, the
    // window, the nothing-loaded flag or the journal's kept pages.
    void UpdatePlainWrites();
    // Runs a bulk change with the automatic checksum off, recomputing it once afterwards.
    template <class Change> void WithChecksumPaused(Change change);
    // Hands the journal, if any, first..last before they change.
    void Journal(uint32_t first, uint32_t last);

    std::unique_ptr<uint8_t, FreeBlock> data_;
    uint32_t size_ = 0;
    std::optional<int32_t> checksum_ = 0;
    bool autoChecksum_ = false;
    uint32_t windowStart_ = 0;
    uint32_t windowEnd_ = 0;
    bool windowOn_ = false;
    bool notificationSuppressed_ = false;
    ChangeCallback onChange_;
    bool nothingLoaded_ = true;
    TWriteTally dropped_;
    TWriteTally lost_;
    std::string lostReason_;
    bool loading_ = false;
    TBufferJournal* journal_ = nullptr;
    // Addresses a with a - plainFirst_ < plainCount_ (unsigned) need no check but that one.
    uint32_t plainFirst_ = 0;
    uint32_t plainCount_ = 0;
};

} // namespace zuv

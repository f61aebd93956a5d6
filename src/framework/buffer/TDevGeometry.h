#pragma once
// Where the selected device's data lies in the edit buffer: the device's size and word width,
// the splits (devices side by side in every word group) and sets (device regions stacked one
// after another), the selected split and set, the device address range and the buffer base.
#include <cstdint>
#include <functional>
#include <string>

namespace zuv {

class TDevGeometry {
public:
    // (sender, valid, sets, selected set, splits, selected split), sent after every change of
    // the splits and sets and once when installed.
    using ChangeHandler =
        std::function<void(TDevGeometry& sender, bool valid, int32_t sets, int32_t selectedSet,
                           int32_t splits, int32_t selectedSplit)>;

    static constexpr int32_t MaxSplits = 8;
    static constexpr int32_t MaxSets = 8;

    TDevGeometry() { Reset(); }

    // Device range 0..0, one split and one set selected; sizes, width, base and handler stay.
    void Reset();

    void SetWordBits(int32_t bits);
    // 0 is ignored; otherwise the range becomes the whole device.
    void SetDeviceSize(int32_t words);
    void SetSplits(int32_t n);
    void SetSelectedSplit(int32_t n);
    void SetSets(int32_t n);
    void SetSelectedSet(int32_t n);
    void SetStartAddress(int32_t address);
    void SetEndAddress(int32_t address);
    void SetBufferBase(int32_t address) { bufferBase_ = address; }
    // Moves the base so that the last buffer address of all sets becomes `address`, when the
    // base stays at 0 or above.
    void SetBufferEnd(int32_t address);
    // An empty handler is ignored, so an installed one stays.
    void SetOnChange(ChangeHandler handler);

    int32_t Splits() const { return splits_; }
    int32_t SelectedSplit() const { return selectedSplit_; }
    int32_t Sets() const { return sets_; }
    int32_t SelectedSet() const { return selectedSet_; }
    int32_t BufferBase() const { return bufferBase_; }
    int32_t StartAddress() const { return startAddress_; }
    int32_t EndAddress() const { return endAddress_; }
    int32_t DeviceSize() const { return deviceSize_; }
    int32_t WordBits() const { return wordBits_; }
    int32_t WordBitsRounded() const { return wordBitsRounded_; }

    int32_t BytesPerWord() const;
    // Exact byte counts of one split's words: of the whole device (its size read as an
    // unsigned number) and of the selected range.
    int64_t DeviceByteCount() const;
    int64_t RangeByteCount() const;
    int32_t BytesPerSet() const;
    int32_t RangeBytes() const;
    int32_t FirstBufferByte() const;
    int32_t LastBufferByte() const;
    int32_t BufferByteCount() const;
    int32_t LastBufferAddress() const;

    // The first buffer address past all sets for these counts, not wrapped to 32 bits.
    int64_t SpanEnd(int32_t splits, int32_t sets) const;
    // Empty when all sets of these counts lie inside the edit buffer; otherwise why they cannot.
    std::string SpanRefusal(int32_t splits, int32_t sets) const;

    // Buffer address of the low byte of device word `address` of the selected split and set.
    uint32_t DeviceToBuffer(int32_t address) const;

private:
    // The device size less one as an unsigned number: all ones while the size is 0.
    uint32_t LastDeviceAddress() const { return static_cast<uint32_t>(deviceSize_) - 1u; }
    // Stores n when it is a valid count or selection, else 1, then notifies.
    void SetChecked(int32_t& field, int32_t n, int32_t max);
    void Notify(bool valid);

    int32_t splits_ = 0;
    int32_t selectedSplit_ = 0;
    int32_t sets_ = 0;
    int32_t selectedSet_ = 0;
    int32_t bufferBase_ = 0;
    int32_t startAddress_ = 0;
    int32_t endAddress_ = 0;
    int32_t deviceSize_ = 0;
    int32_t wordBits_ = 0;
    int32_t wordBitsRounded_ = 0;
    ChangeHandler onChange_;
};

} // namespace zuv

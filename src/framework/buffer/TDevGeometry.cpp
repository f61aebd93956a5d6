#include "framework/buffer/TDevGeometry.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "framework/buffer/TVirtBuffer.h"

namespace zuv {

namespace {

// The derived values are 32-bit buffer addresses; they are formed wide and wrap as the
// 32-bit arithmetic they stand for would.
int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// "1FFFFFFFh", as the main window shows buffer addresses.
std::string HexAddress(int64_t address) {
    char text[24];
    std::snprintf(text, sizeof text, "%08" PRIX64 "h", static_cast<uint64_t>(address));
    return text;
}

// "1 set", "8 sets".
std::string Counted(int32_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

} // namespace

void TDevGeometry::Reset() {
    startAddress_ = 0;
    endAddress_ = 0;
    splits_ = selectedSplit_ = sets_ = selectedSet_ = 1;
}

void TDevGeometry::SetWordBits(int32_t bits) {
    wordBits_ = bits;
    wordBitsRounded_ = bits > 0 ? Wrap32(int64_t{BytesPerWord()} * 8) : 0;
}

void TDevGeometry::SetDeviceSize(int32_t words) {
    if (words == 0)
        return;
    deviceSize_ = words;
    startAddress_ = 0;
    endAddress_ = Wrap32(int64_t{words} - 1);
}

void TDevGeometry::SetSplits(int32_t n) {
    SetChecked(splits_, n, MaxSplits);
}
void TDevGeometry::SetSelectedSplit(int32_t n) {
    SetChecked(selectedSplit_, n, MaxSplits);
}
void TDevGeometry::SetSets(int32_t n) {
    SetChecked(sets_, n, MaxSets);
}
void TDevGeometry::SetSelectedSet(int32_t n) {
    SetChecked(selectedSet_, n, MaxSets);
}

void TDevGeometry::SetChecked(int32_t& field, int32_t n, int32_t max) {
    const bool valid = n >= 1 && n <= max;
    field = valid ? n : 1;
    Notify(valid);
}

void TDevGeometry::Notify(bool valid) {
    if (onChange_)
        onChange_(*this, valid, sets_, selectedSet_, splits_, selectedSplit_);
}

// Addresses are compared with the last device address as unsigned numbers, so while the size
// is 0 every address is accepted.
void TDevGeometry::SetStartAddress(int32_t address) {
    if (static_cast<uint32_t>(address) > LastDeviceAddress())
        return;
    startAddress_ = address;
    endAddress_ = std::max(endAddress_, address);
}

void TDevGeometry::SetEndAddress(int32_t address) {
    if (static_cast<uint32_t>(address) > LastDeviceAddress())
        return;
    endAddress_ = std::max(address, startAddress_);
}

void TDevGeometry::SetBufferEnd(int32_t address) {
    const int64_t base = int64_t{address} - int64_t{BytesPerSet()} * sets_ + 1;
    if (base >= 0)
        bufferBase_ = Wrap32(base);
}

void TDevGeometry::SetOnChange(ChangeHandler handler) {
    if (!handler)
        return;
    onChange_ = std::move(handler);
    Notify(splits_ != 0 && selectedSplit_ != 0 && sets_ != 0 && selectedSet_ != 0);
}

int32_t TDevGeometry::BytesPerWord() const {
    return wordBits_ > 0 ? static_cast<int32_t>((int64_t{wordBits_} + 7) / 8) : 1;
}

int32_t TDevGeometry::BytesPerSet() const {
    return Wrap32(int64_t{deviceSize_} * splits_ * BytesPerWord());
}

int64_t TDevGeometry::DeviceByteCount() const {
    return int64_t{static_cast<uint32_t>(deviceSize_)} * BytesPerWord();
}

int64_t TDevGeometry::RangeByteCount() const {
    const int64_t words = int64_t{endAddress_} - startAddress_ + 1;
    return words < 0 ? 0 : words * BytesPerWord();
}

// Up to 2^63 before the wrap: multiplied unsigned, whose low 32 bits are the same.
int32_t TDevGeometry::RangeBytes() const {
    return Wrap32(static_cast<int64_t>(static_cast<uint64_t>(RangeByteCount()) *
                                       static_cast<uint64_t>(splits_)));
}

int32_t TDevGeometry::FirstBufferByte() const {
    return Wrap32(int64_t{bufferBase_} + int64_t{BytesPerWord()} * (selectedSplit_ - 1) +
                  int64_t{BytesPerSet()} * (selectedSet_ - 1));
}

int32_t TDevGeometry::LastBufferByte() const {
    return Wrap32(int64_t{FirstBufferByte()} + RangeBytes() - 1);
}

int32_t TDevGeometry::BufferByteCount() const {
    return Wrap32(int64_t{LastBufferByte()} - FirstBufferByte() + 1);
}

int32_t TDevGeometry::LastBufferAddress() const {
    return Wrap32(int64_t{BytesPerSet()} * sets_ + bufferBase_ - 1);
}

int64_t TDevGeometry::SpanEnd(int32_t splits, int32_t sets) const {
    return int64_t{static_cast<uint32_t>(bufferBase_)} + DeviceByteCount() * splits * sets;
}

std::string TDevGeometry::SpanRefusal(int32_t splits, int32_t sets) const {
    const int64_t end = SpanEnd(splits, sets);
    if (end <= TVirtBuffer::MaxSize)
        return "";
    return "With " + Counted(splits, "split") + " and " + Counted(sets, "set") +
           " the device's data would reach buffer address " + HexAddress(end - 1) +
           ", past the edit buffer's last address " + HexAddress(TVirtBuffer::MaxSize - 1) +
           " (256 MiB). Choose fewer splits or sets.";
}

// Counted from device address 0 with the same split and set offsets as the range values, so
// a word read here is the word that the device range places there.
uint32_t TDevGeometry::DeviceToBuffer(int32_t address) const {
    const int64_t bytesPerWord = BytesPerWord();
    return static_cast<uint32_t>(
        int64_t{bufferBase_} + int64_t{BytesPerSet()} * (selectedSet_ - 1) +
        bytesPerWord * (selectedSplit_ - 1) + int64_t{address} * splits_ * bytesPerWord);
}

} // namespace zuv

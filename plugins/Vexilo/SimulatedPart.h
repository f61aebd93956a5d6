#pragma once
// The part in the demo programmer's socket: its bytes, blank (0xFF) when inserted, and the
// bytes that refuse to program.
#include <cstdint>
#include <vector>

namespace vexilo {

class SimulatedPart {
public:
    static constexpr uint8_t ErasedValue = 0xFF;

    explicit SimulatedPart(int32_t size);

    int32_t Size() const { return static_cast<int32_t>(bytes_.size()); }
    bool Contains(int32_t address) const { return address >= 0 && address < Size(); }
    uint8_t At(int32_t address) const { return bytes_[address]; }

    // Sets a byte whatever it held (erasing, or a part that arrives programmed).
    void Put(int32_t address, uint8_t value) { bytes_[address] = value; }
    // Programs a byte; a stuck byte keeps what it holds.
    void Program(int32_t address, uint8_t value);
    void Stick(int32_t address) { stuck_[address] = true; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<bool> stuck_;
};

} // namespace vexilo

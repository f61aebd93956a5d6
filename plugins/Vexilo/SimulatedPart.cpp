/*
 * A new part starts with every byte erased and none stuck; Program leaves stuck bytes unchanged.
 */
#include "Vexilo/SimulatedPart.h"

namespace vexilo {

SimulatedPart::SimulatedPart(int32_t size) : bytes_(size, ErasedValue), stuck_(size, false) {}

void SimulatedPart::Program(int32_t address, uint8_t value) {
    if (!stuck_[address])
        bytes_[address] = value;
}

} // namespace vexilo

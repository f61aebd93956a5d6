// The Intel HEX reader on arbitrary text: it accepts or refuses with a TFileTypeError, and
// what it accepts survives being written and read again.
#include "IntelHex/IntelHex.h"
#include "RoundTrip.h"

using namespace zuv::filetype;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRoundTrip(data, size, ParseIntelHex, [](std::span<const uint8_t> bytes, auto address) {
        return FormatIntelHex(bytes, address, 16);
    });
    return 0;
}

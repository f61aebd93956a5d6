// The S-record reader on arbitrary text: it accepts or refuses with a TFileTypeError, and what
// it accepts survives being written and read again.
#include "RoundTrip.h"
#include "SRecord/SRecord.h"

using namespace zuv::filetype;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRoundTrip(data, size, ParseSRecord, [](std::span<const uint8_t> bytes, auto address) {
        return FormatSRecord(bytes, address, 16, TAddressWidth::Auto);
    });
    return 0;
}

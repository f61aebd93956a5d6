// The Intel HEX reader on arbitrary text: it accepts or refuses with a TFileTypeError, and
// what it accepts survives being written and read again.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

#include "filetype/IntelHex.h"
#include "filetype/TFileTypeError.h"

using namespace zuv::filetype;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const TDataImage image =
            ParseIntelHex(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const TSegment& run : image.Segments()) {
            const std::span<const uint8_t> bytes(image.Bytes(run), run.length);
            const TDataImage again = ParseIntelHex(FormatIntelHex(bytes, run.address, 16));
            const TSegment& copy = again.Segments().at(0);
            if (again.Segments().size() != 1 || copy.address != run.address ||
                copy.length != run.length ||
                !std::equal(bytes.begin(), bytes.end(), again.Bytes(copy)))
                std::abort();
        }
    } catch (const TFileTypeError&) {
    }
    return 0;
}

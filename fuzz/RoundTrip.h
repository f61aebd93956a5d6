#pragma once
// The shared check of the file-format fuzzers: a reader on arbitrary text accepts it or refuses
// it with a TFileTypeError, and every run of bytes it accepts, written again at its address,
// reads back as that one run.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "filetype/TFileTypeError.h"
#include "filetype/load/TDataImage.h"

namespace zuv::filetype {

// parse(text) -> TDataImage; format(bytes, address) -> text.
template <class Parse, class Format>
void CheckRoundTrip(const uint8_t* data, size_t size, Parse parse, Format format) {
    try {
        const TDataImage image = parse(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const TSegment& run : image.Segments()) {
            const std::span<const uint8_t> bytes(image.Bytes(run), run.length);
            const TDataImage again = parse(format(bytes, run.address));
            const TSegment& copy = again.Segments().at(0);
            if (again.Segments().size() != 1 || copy.address != run.address ||
                copy.length != run.length ||
                !std::equal(bytes.begin(), bytes.end(), again.Bytes(copy)))
                std::abort();
        }
    } catch (const TFileTypeError&) {
    }
}

} // namespace zuv::filetype

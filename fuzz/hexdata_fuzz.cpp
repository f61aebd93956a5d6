// Search text of any bytes and any capacity: ParseHexData never writes past the capacity and
// never reports more bytes than it was given room for.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/text/HexText.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zuv::platform::SetMessageBoxHandler([](const auto&) { return zuv::platform::IdOk; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t capacity = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Exactly the capacity, so the sanitizer catches any write past it.
    std::vector<uint8_t> destination(capacity);
    size_t length = capacity;
    const bool parsed = zuv::ParseHexData(destination.data(), length, text);
    if (length > capacity || (!parsed && length != capacity))
        std::abort();
    return 0;
}

// Session files of any bytes: every line survives a read and a save, and every value
// survives escaping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/settings/SessionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string rewritten;
    for (const std::string& line : zuv::SplitSessionLines(bytes)) {
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();
        if (zuv::UnescapeValue(zuv::EscapeValue(line)) != line)
            std::abort();
        if (zuv::EscapeValue(line).find_first_of("\r\n") != std::string::npos)
            std::abort();
        zuv::UnescapeValue(line);
        rewritten.append(line).append("\r\n");
    }
    // A saved file reads back as the same lines.
    if (zuv::SplitSessionLines(rewritten) != zuv::SplitSessionLines(bytes))
        std::abort();
    return 0;
}

// Loads one file through a file-type library into a fresh edit buffer, as the program does,
// and prints the peak resident memory of the process in MiB. Run on its own, so that nothing
// but the load and the program's libraries counts.
//     PeakLoad <library> <file> <bytes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TNFileType.h"

namespace {

// The process's own high-water mark; getrusage would also count what the parent held before
// this program replaced it.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <library> <file> <bytes>\n", argv[0]);
        return 2;
    }
    const auto last = static_cast<int32_t>(std::strtoll(argv[3], nullptr, 0) - 1);
    zuv::TVirtBuffer buffer(0x100000); // as start-up makes it
    zuv::VirtBuffer = &buffer;
    zuv::TNFileType type(argv[1]);
    const bool loaded = type.LoadFile(argv[2], 0, last, 0, last);
    zuv::VirtBuffer = nullptr;
    if (!loaded) {
        std::fprintf(stderr, "%s\n", type.GetErrorString().c_str());
        return 1;
    }
    std::printf("%ld\n", PeakKiB() / 1024);
    return 0;
}

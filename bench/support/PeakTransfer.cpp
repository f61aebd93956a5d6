// Loads a file into a fresh edit buffer, or saves a buffer of random bytes to a file, through a
// file-type library as the program does, and prints the peak resident memory of the process and
// the buffer's size, both in MiB. Run on its own, so that nothing but the transfer and the
// program's libraries counts.
//     PeakTransfer load|save <library> <file> <bytes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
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

void FillRandom(zuv::TVirtBuffer& buffer, uint32_t bytes) {
    std::mt19937 random(1);
    for (uint32_t i = 0; i < bytes; ++i)
        buffer.WriteByte(i, static_cast<uint8_t>(random()));
}

} // namespace

int main(int argc, char** argv) {
    const bool save = argc == 5 && std::strcmp(argv[1], "save") == 0;
    if (argc != 5 || (!save && std::strcmp(argv[1], "load") != 0)) {
        std::fprintf(stderr, "usage: %s load|save <library> <file> <bytes>\n", argv[0]);
        return 2;
    }
    const auto bytes = static_cast<uint32_t>(std::strtoll(argv[4], nullptr, 0));
    const auto last = static_cast<int32_t>(bytes - 1);
    zuv::TVirtBuffer buffer(0x100000); // as start-up makes it
    zuv::VirtBuffer = &buffer;
    zuv::TNFileType type(argv[2]);
    if (save)
        FillRandom(buffer, bytes);
    const bool done =
        save ? type.SaveFile(argv[3], 0, 0, 0, last) : type.LoadFile(argv[3], 0, last, 0, last);
    zuv::VirtBuffer = nullptr;
    if (!done) {
        std::fprintf(stderr, "%s\n", type.GetErrorString().c_str());
        return 1;
    }
    std::printf("%ld %ld\n", PeakKiB() / 1024, static_cast<long>(buffer.Size() / (1024 * 1024)));
    return 0;
}

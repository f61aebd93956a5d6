// Loads a file into a fresh edit buffer, or saves a buffer of random bytes to a file, through a
// file-type library as the program does, or loads a file and then loads it again as the load
// dialog does with "Clear buffer" (a reload over the full buffer), or loads a file that the
// library must refuse, and prints the peak resident memory of the process and the buffer's size,
// both in MiB. Run on its own, so that nothing but the transfer and the program's libraries
// counts.
//     PeakTransfer load|save|reload|refuse <library> <file> <bytes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TBufferLoad.h"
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

// The load dialog's load with "Clear buffer", first or again.
bool LoadThroughDialogRoad(zuv::TNFileType& type, const char* file, uint32_t bytes) {
    zuv::TBufferLoad load(*zuv::VirtBuffer, {0, bytes - 1, 0, bytes - 1}, uint8_t{0xFF});
    return load.Run(type, file);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 5 ? argv[1] : "";
    if (mode != "load" && mode != "save" && mode != "reload" && mode != "refuse") {
        std::fprintf(stderr, "usage: %s load|save|reload|refuse <library> <file> <bytes>\n",
                     argv[0]);
        return 2;
    }
    const auto bytes = static_cast<uint32_t>(std::strtoll(argv[4], nullptr, 0));
    const auto last = static_cast<int32_t>(bytes - 1);
    zuv::TVirtBuffer buffer(0x100000); // as start-up makes it
    zuv::VirtBuffer = &buffer;
    zuv::TNFileType type(argv[2]);
    bool done = false;
    if (mode == "save") {
        FillRandom(buffer, bytes);
        done = type.SaveFile(argv[3], 0, 0, 0, last);
    } else if (mode == "load") {
        done = type.LoadFile(argv[3], 0, last, 0, last);
    } else if (mode == "refuse") {
        done = !type.LoadFile(argv[3], 0, last, 0, last);
    } else {
        done = LoadThroughDialogRoad(type, argv[3], bytes) &&
               LoadThroughDialogRoad(type, argv[3], bytes);
    }
    zuv::VirtBuffer = nullptr;
    if (!done) {
        std::fprintf(stderr, "%s\n",
                     mode == "refuse" ? "loaded, not refused" : type.GetErrorString().c_str());
        return 1;
    }
    std::printf("%ld %ld\n", PeakKiB() / 1024, static_cast<long>(buffer.Size() / (1024 * 1024)));
    return 0;
}

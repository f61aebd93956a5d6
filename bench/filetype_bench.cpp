// Loading a 16 MiB random image written by srec_cat, as Intel HEX and as S-records, through our
// file-type library as the program loads it (its own framework structure and callbacks) into
// the edit buffer, against srec_cat converting the same file to binary.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TNFileType.h"

namespace {

constexpr uint32_t ImageSize = 16 * 1024 * 1024;

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

// The image and srec_cat's two files of it, made once per run.
struct Files {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "zuv_filetype_bench";
    std::string hex = (dir / "image.hex").string();
    std::string srec = (dir / "image.srec").string();

    Files() {
        std::filesystem::create_directories(dir);
        const std::string bin = (dir / "image.bin").string();
        std::mt19937 random(1);
        std::string bytes(ImageSize, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        std::ofstream(bin, std::ios::binary) << bytes;
        Run("srec_cat " + bin + " -binary -o " + hex + " -intel");
        Run("srec_cat " + bin + " -binary -o " + srec + " -motorola");
    }
    ~Files() { std::filesystem::remove_all(dir); }

    static const Files& Get() {
        static const Files files;
        return files;
    }
};

void Ours(benchmark::State& state, const char* library, const std::string& file) {
    zuv::TVirtBuffer buffer(0x100000);
    zuv::VirtBuffer = &buffer;
    zuv::TNFileType type(std::string(ZUV_HOME_DIR) + "File/" + library);
    for (auto _ : state) {
        if (!type.LoadFile(file, 0, ImageSize - 1, 0, ImageSize - 1))
            state.SkipWithError(type.GetErrorString().c_str());
    }
    zuv::VirtBuffer = nullptr;
}

void Reference(benchmark::State& state, const char* format, const std::string& file) {
    const std::string out = (Files::Get().dir / "out.bin").string();
    for (auto _ : state)
        Run("srec_cat " + file + " " + format + " -o " + out + " -binary");
}

void IntelHexOurs(benchmark::State& state) {
    Ours(state, "IntelHex.dll", Files::Get().hex);
}
void IntelHexReference(benchmark::State& state) {
    Reference(state, "-Intel", Files::Get().hex);
}
void SRecordOurs(benchmark::State& state) {
    Ours(state, "SRecord.dll", Files::Get().srec);
}
void SRecordReference(benchmark::State& state) {
    Reference(state, "-Motorola", Files::Get().srec);
}

BENCHMARK(IntelHexOurs)
    ->Name("filetype.ihex16m/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(IntelHexReference)
    ->Name("filetype.ihex16m/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(SRecordOurs)
    ->Name("filetype.srec16m/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(SRecordReference)
    ->Name("filetype.srec16m/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

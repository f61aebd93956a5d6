// Loading a 16 MiB random image written by srec_cat, as Intel HEX and as S-records, through our
// file-type library into the edit buffer, against srec_cat converting the same file to binary.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "framework/TVirtBuffer.h"
#include "platform/DynamicLibrary.h"
#include "zuv/FileTypeLibrary.h"
#include "zuv/FrameworkStruct.h"

namespace {

constexpr uint32_t ImageSize = 16 * 1024 * 1024;

zuv::TVirtBuffer& Buffer() {
    static zuv::TVirtBuffer buffer(0x100000);
    return buffer;
}

extern "C" void PutByte(int32_t address, int32_t value) {
    Buffer().WriteByte(static_cast<uint32_t>(address), static_cast<uint8_t>(value));
}

extern "C" uint8_t GetByte(int32_t address) {
    return Buffer().ReadByte(static_cast<uint32_t>(address));
}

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
    const zuv::platform::DynamicLibrary dll(std::string(ZUV_HOME_DIR) + "File/" + library);
    FrameworkStruct framework{};
    framework.version = 6;
    framework.size = zuv::FrameworkSize(6);
    framework.slot[zuv::fwslot::v6::PutBufferByte] = reinterpret_cast<FrameworkSlotFn>(&PutByte);
    framework.slot[zuv::fwslot::v6::GetBufferByte] = reinterpret_cast<FrameworkSlotFn>(&GetByte);
    dll.Function<ZuvAcceptFrameStructFn>("AcceptFrameStruct")(&framework);
    const auto load = dll.Function<ZuvLoadFileFn>("LoadFile");
    for (auto _ : state) {
        if (!(load(file.c_str(), 0, ImageSize - 1, 0, ImageSize - 1) & 0xFF))
            state.SkipWithError(dll.Function<ZuvGetErrorStringFn>("GetErrorString")());
    }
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

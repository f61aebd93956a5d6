// Loading a 16 MiB random image written by srec_cat, as Intel HEX and as S-records, through our
// file-type library as the program loads it (its own framework structure and callbacks) into
// the edit buffer, against srec_cat converting the same file to binary, and against reading
// the file into memory with plain read calls. Also the peak resident memory of loading a
// 256 MiB image from Intel HEX, measured in a process of its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TNFileType.h"

namespace {

constexpr uint32_t ImageSize = 16 * 1024 * 1024;
constexpr uint32_t LargeImageSize = 256 * 1024 * 1024;

std::string Library(const char* name) {
    return std::string(ZUV_HOME_DIR) + "File/" + name;
}

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

// A random image of `size` bytes and srec_cat's files of it, made once per run.
class TImageFiles {
public:
    TImageFiles(const char* name, uint32_t size, bool withSRecords)
        : dir_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::create_directories(dir_);
        const std::string bin = Path("image.bin");
        {
            std::mt19937 random(1);
            std::string bytes(size, '\0');
            for (char& byte : bytes)
                byte = static_cast<char>(random());
            std::ofstream(bin, std::ios::binary) << bytes;
        }
        Run("srec_cat " + bin + " -binary -o " + Hex() + " -intel");
        if (withSRecords)
            Run("srec_cat " + bin + " -binary -o " + SRecords() + " -motorola");
        std::filesystem::remove(bin);
    }
    ~TImageFiles() { std::filesystem::remove_all(dir_); }
    TImageFiles(const TImageFiles&) = delete;
    TImageFiles& operator=(const TImageFiles&) = delete;

    std::string Path(const char* file) const { return (dir_ / file).string(); }
    std::string Hex() const { return Path("image.hex"); }
    std::string SRecords() const { return Path("image.srec"); }

private:
    std::filesystem::path dir_;
};

const TImageFiles& Files() {
    static const TImageFiles files("zuv_filetype_bench", ImageSize, true);
    return files;
}

// The file to load, made on first use only, when a benchmark that needs it runs.
using FileFn = std::string (*)();
std::string HexFile() {
    return Files().Hex();
}
std::string SRecordFile() {
    return Files().SRecords();
}

void Ours(benchmark::State& state, const char* library, FileFn file) {
    zuv::TVirtBuffer buffer(0x100000);
    zuv::VirtBuffer = &buffer;
    zuv::TNFileType type(Library(library));
    const std::string path = file();
    for (auto _ : state) {
        if (!type.LoadFile(path, 0, ImageSize - 1, 0, ImageSize - 1))
            state.SkipWithError(type.GetErrorString().c_str());
    }
    zuv::VirtBuffer = nullptr;
}

void Converted(benchmark::State& state, const char* format, FileFn file) {
    const std::string command =
        "srec_cat " + file() + " " + format + " -o " + Files().Path("out.bin") + " -binary";
    for (auto _ : state)
        Run(command);
}

// The whole file into fresh memory, as a program that keeps the text would read it.
void PlainRead(benchmark::State& state, FileFn file) {
    const std::string path = file();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            state.SkipWithError("cannot read the file");
            break;
        }
        const auto size = static_cast<std::size_t>(info.st_size);
        const std::unique_ptr<char[]> text(new char[size]);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, text.get() + done, size - done);
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(text.get());
    }
}

// The 256 MiB image's Intel HEX file loaded by PeakLoad; its peak in MiB.
void PeakOfLargeLoad(benchmark::State& state) {
    const TImageFiles files("zuv_filetype_bench_large", LargeImageSize, false);
    const std::string command = "'" + std::string(PEAK_LOAD) + "' '" + Library("IntelHex.dll") +
                                "' '" + files.Hex() + "' " + std::to_string(LargeImageSize);
    for (auto _ : state) {
        std::FILE* child = ::popen(command.c_str(), "r");
        long mib = -1;
        if (!child || std::fscanf(child, "%ld", &mib) != 1)
            mib = -1;
        if ((child && ::pclose(child) != 0) || mib < 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
        state.counters["value"] = static_cast<double>(mib);
    }
}

// Registers a benchmark timed in milliseconds of real time over a fixed number of runs.
template <class... Args> void Timed(const char* name, int iterations, Args... args) {
    benchmark::RegisterBenchmark(name, args...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(iterations);
}

[[maybe_unused]] const bool registered = [] {
    Timed("filetype.ihex16m/ours", 5, Ours, "IntelHex.dll", HexFile);
    Timed("filetype.ihex16m/reference", 3, Converted, "-Intel", HexFile);
    Timed("filetype.srec16m/ours", 5, Ours, "SRecord.dll", SRecordFile);
    Timed("filetype.srec16m/reference", 3, Converted, "-Motorola", SRecordFile);
    Timed("filetype.ihex16m.read/ours", 10, Ours, "IntelHex.dll", HexFile);
    Timed("filetype.ihex16m.read/reference", 10, PlainRead, HexFile);
    Timed("filetype.srec16m.read/ours", 10, Ours, "SRecord.dll", SRecordFile);
    Timed("filetype.srec16m.read/reference", 10, PlainRead, SRecordFile);
    benchmark::RegisterBenchmark("filetype.peak256m/measured", PeakOfLargeLoad)->Iterations(1);
    return true;
}();

} // namespace

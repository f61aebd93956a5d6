// The file-type libraries as the program runs them (their own framework structure and
// callbacks, the edit buffer), against the converters srec_cat and objcopy and against plain
// reads of the same files:
// - loading a 16 MiB random image from Intel HEX and S-records, in a warm buffer and in a fresh
//   one as a first load is, against srec_cat and objcopy converting the file to binary, reading
//   the whole file into fresh memory, and reading it in 128 KiB pieces into one block (cat);
// - saving a 256 MiB image as Intel HEX and S-records against objcopy converting it from binary;
// - the peak resident memory of a 256 MiB load (dense, and in 8-byte pieces) and of a 256 MiB
//   save, each in a process of its own, beside the buffer's own size, in MiB, and of refusing a
//   600 MiB file without line ends chosen as Intel HEX;
// - loading a binary image of 16 and 256 MiB as the load dialog does, against cp copying it;
// - loading the 256 MiB Intel HEX file again over itself as the load dialog does with "Clear
//   buffer", its time against the first load and its peak memory beside the buffer's size.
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
#include "framework/libraries/TBufferLoad.h"
#include "framework/libraries/TNFileType.h"

namespace {

constexpr uint32_t ImageSize = 16 * 1024 * 1024;
constexpr uint32_t LargeImageSize = 256 * 1024 * 1024;
constexpr uint64_t NoLineEndsSize = 600 * 1024 * 1024;

std::string Library(const char* name) {
    return std::string(ZUV_HOME_DIR) + "File/" + name;
}

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

std::string RandomBytes(uint32_t size) {
    std::mt19937 random(1);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

void PutRecord(std::ofstream& out, uint8_t type, uint16_t offset, const uint8_t* data,
               std::size_t count) {
    char text[600];
    int at = std::snprintf(text, sizeof text, ":%02zX%04X%02X", count, offset, type);
    unsigned sum = static_cast<unsigned>(count + (offset >> 8) + (offset & 0xFF) + type);
    for (std::size_t i = 0; i < count; ++i) {
        at += std::snprintf(text + at, sizeof text - at, "%02X", data[i]);
        sum += data[i];
    }
    std::snprintf(text + at, sizeof text - at, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
    out << text;
}

// A directory of files for one run, removed afterwards.
class TFiles {
public:
    // The process's own, so that runs side by side keep apart.
    explicit TFiles(const char* name)
        : dir_(std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~TFiles() { std::filesystem::remove_all(dir_); }
    TFiles(const TFiles&) = delete;
    TFiles& operator=(const TFiles&) = delete;

    std::string Path(const char* file) const { return (dir_ / file).string(); }

    // A random image of `size` bytes as a binary file.
    std::string Binary(uint32_t size) const {
        const std::string bin = Path("image.bin");
        std::ofstream(bin, std::ios::binary) << RandomBytes(size);
        return bin;
    }
    // Random 8-byte pieces at every other 8 bytes of `size` bytes, as Intel HEX.
    std::string GappedHex(uint32_t size) const {
        const std::string hex = Path("gapped.hex");
        std::ofstream out(hex, std::ios::binary);
        std::mt19937 random(2);
        for (uint64_t address = 0; address < size; address += 16) {
            if ((address & 0xFFFF) == 0) {
                const uint8_t upper[2] = {static_cast<uint8_t>(address >> 24),
                                          static_cast<uint8_t>(address >> 16)};
                PutRecord(out, 4, 0, upper, 2);
            }
            uint8_t piece[8];
            for (uint8_t& byte : piece)
                byte = static_cast<uint8_t>(random());
            PutRecord(out, 0, static_cast<uint16_t>(address), piece, sizeof piece);
        }
        PutRecord(out, 1, 0, nullptr, 0);
        return hex;
    }

private:
    std::filesystem::path dir_;
};

// The 16 MiB image as a binary file and as srec_cat writes it, made once per run.
struct TLoadFiles {
    TLoadFiles() : files("zuv_filetype_bench") {
        const std::string bin = files.Binary(ImageSize);
        Run("srec_cat " + bin + " -binary -o " + files.Path("image.hex") + " -intel");
        Run("srec_cat " + bin + " -binary -o " + files.Path("image.srec") + " -motorola");
    }
    TFiles files;
};

const TFiles& LoadFiles() {
    static const TLoadFiles files;
    return files.files;
}

// The edit buffer as start-up makes it, installed for the program's callbacks.
class TProgramBuffer {
public:
    TProgramBuffer() : buffer_(std::make_unique<zuv::TVirtBuffer>(0x100000)) {
        zuv::VirtBuffer = buffer_.get();
    }
    ~TProgramBuffer() { zuv::VirtBuffer = nullptr; }
    TProgramBuffer(const TProgramBuffer&) = delete;
    TProgramBuffer& operator=(const TProgramBuffer&) = delete;

    zuv::TVirtBuffer& Buffer() { return *buffer_; }

private:
    std::unique_ptr<zuv::TVirtBuffer> buffer_;
};

void Load(zuv::TNFileType& type, const std::string& path, uint32_t size) {
    if (!type.LoadFile(path, 0, static_cast<int32_t>(size - 1), 0, static_cast<int32_t>(size - 1)))
        throw std::runtime_error(type.GetErrorString());
}

// The load dialog's load with "Clear buffer" into the program's buffer.
void LoadAsTheDialogDoes(zuv::TNFileType& type, const std::string& path, uint32_t size) {
    zuv::TBufferLoad load(*zuv::VirtBuffer, {0, size - 1, 0, size - 1}, uint8_t{0xFF});
    if (!load.Run(type, path))
        throw std::runtime_error(type.GetErrorString());
}

// The whole file into fresh memory, as a program that keeps the text would read it.
void ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        throw std::runtime_error("cannot read " + path);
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

// The file in 128 KiB pieces into one block, as cat reads it.
void ReadPieces(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot read " + path);
    static char block[128 * 1024];
    while (::read(fd, block, sizeof block) > 0)
        benchmark::DoNotOptimize(block);
    ::close(fd);
}

// The loaded file in the program's warm buffer, or in a fresh one as a first load finds it.
void Ours(benchmark::State& state, const char* library, const char* file, bool fresh) {
    std::unique_ptr<TProgramBuffer> warm = std::make_unique<TProgramBuffer>();
    zuv::TNFileType type(Library(library));
    const std::string path = LoadFiles().Path(file);
    Load(type, path, ImageSize); // the buffer grown once, as a reload finds it
    for (auto _ : state) {
        if (fresh) {
            warm.reset();
            warm = std::make_unique<TProgramBuffer>();
        }
        Load(type, path, ImageSize);
    }
}

void SrecCat(benchmark::State& state, const char* file, const char* format) {
    const std::string command = "srec_cat " + LoadFiles().Path(file) + " " + format + " -o " +
                                LoadFiles().Path("out.bin") + " -binary";
    for (auto _ : state)
        Run(command);
}

void Objcopy(benchmark::State& state, const char* file, const char* format) {
    const std::string command = std::string("objcopy -I ") + format + " -O binary " +
                                LoadFiles().Path(file) + " " + LoadFiles().Path("out.bin");
    for (auto _ : state)
        Run(command);
}

void Read(benchmark::State& state, const char* file, void (*read)(const std::string&)) {
    const std::string path = LoadFiles().Path(file);
    for (auto _ : state)
        read(path);
}

// The 256 MiB image's files, made once per run.
struct TLargeFiles {
    TLargeFiles() : files("zuv_filetype_bench_large") {
        bin = files.Binary(LargeImageSize);
        hex = files.Path("image.hex");
        Run("objcopy -I binary -O ihex " + bin + " " + hex);
        gapped = files.GappedHex(LargeImageSize);
        noLineEnds = files.Path("nolineends.hex");
        std::ofstream(noLineEnds, std::ios::binary).close();
        std::filesystem::resize_file(noLineEnds, NoLineEndsSize); // zeros, a hole on the disk
    }
    TFiles files;
    std::string bin;
    std::string hex;
    std::string gapped;
    std::string noLineEnds;
};

const TLargeFiles& LargeFiles() {
    static const TLargeFiles files;
    return files;
}

// The program's buffer holding the 256 MiB image, made once per run and installed while a save
// runs.
zuv::TVirtBuffer& LargeBuffer() {
    struct TFilled {
        TFilled() : buffer(LargeImageSize) {
            std::ifstream in(LargeFiles().bin, std::ios::binary);
            for (uint32_t i = 0; i < LargeImageSize; ++i)
                buffer.WriteByte(i, static_cast<uint8_t>(in.get()));
        }
        zuv::TVirtBuffer buffer;
    };
    static TFilled filled;
    return filled.buffer;
}

void SaveOurs(benchmark::State& state, const char* library) {
    zuv::VirtBuffer = &LargeBuffer();
    zuv::TNFileType type(Library(library));
    const std::string out = LargeFiles().files.Path("out.txt");
    for (auto _ : state) {
        if (!type.SaveFile(out, 0, 0, 0, static_cast<int32_t>(LargeImageSize - 1)))
            state.SkipWithError(type.GetErrorString().c_str());
    }
    zuv::VirtBuffer = nullptr;
}

void SaveObjcopy(benchmark::State& state, const char* format) {
    const std::string command = std::string("objcopy -I binary -O ") + format + " " +
                                LargeFiles().bin + " " + LargeFiles().files.Path("out.txt");
    for (auto _ : state)
        Run(command);
}

// A binary file of `size` bytes loaded as the load dialog does, into the buffer as start-up
// makes it.
void LoadBinary(benchmark::State& state, const std::string& (*file)(), uint32_t size) {
    zuv::TNFileType type(Library("Binary.dll"));
    std::unique_ptr<TProgramBuffer> buffer;
    for (auto _ : state) {
        state.PauseTiming();
        buffer.reset();
        buffer = std::make_unique<TProgramBuffer>();
        state.ResumeTiming();
        LoadAsTheDialogDoes(type, file(), size);
    }
}

void Copy(benchmark::State& state, const std::string& (*file)()) {
    const std::string command = "cp " + file() + " " + LoadFiles().Path("copy.bin");
    for (auto _ : state)
        Run(command);
}

const std::string& SmallBinary() {
    static const std::string path = LoadFiles().Path("image.bin");
    return path;
}

const std::string& LargeBinary() {
    return LargeFiles().bin;
}

// The 256 MiB Intel HEX file loaded as the load dialog does with "Clear buffer": again over
// itself, or for the first time, into the buffer as start-up makes it.
void LoadHexAgain(benchmark::State& state, bool again) {
    zuv::TNFileType type(Library("IntelHex.dll"));
    std::unique_ptr<TProgramBuffer> buffer = std::make_unique<TProgramBuffer>();
    if (again)
        LoadAsTheDialogDoes(type, LargeFiles().hex, LargeImageSize);
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            buffer.reset();
            buffer = std::make_unique<TProgramBuffer>();
            state.ResumeTiming();
        }
        LoadAsTheDialogDoes(type, LargeFiles().hex, LargeImageSize);
    }
}

// The files of the peaks.
std::string LargeHex() {
    return LargeFiles().hex;
}
std::string GappedHex() {
    return LargeFiles().gapped;
}
std::string SavedHex() {
    return LargeFiles().files.Path("saved.hex");
}
std::string NoLineEnds() {
    return LargeFiles().noLineEnds;
}

// PeakTransfer's peak and buffer size in MiB, for one load or save of 256 MiB, a load and a
// reload, or a refused load.
void Peak(benchmark::State& state, const char* mode, const char* library, std::string (*path)(),
          bool bufferSize) {
    const std::string file = path();
    const std::string command = "'" + std::string(PEAK_TRANSFER) + "' " + mode + " '" +
                                Library(library) + "' " + file + " " +
                                std::to_string(LargeImageSize);
    for (auto _ : state) {
        std::FILE* child = ::popen(command.c_str(), "r");
        long peak = -1;
        long buffer = -1;
        if (!child || std::fscanf(child, "%ld %ld", &peak, &buffer) != 2 || ::pclose(child) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
        state.counters["value"] = static_cast<double>(bufferSize ? buffer : peak);
    }
}

// Registers a benchmark timed in milliseconds of real time over a fixed number of runs.
template <class... Args>
benchmark::internal::Benchmark* Timed(const std::string& name, int iterations, Args... args) {
    return benchmark::RegisterBenchmark(name.c_str(), args...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(iterations);
}

// A peak does not vary between runs as a time does: measured once.
void Peaks(const std::string& figure, const char* mode, std::string (*path)()) {
    Timed(figure + "/measured", 1, Peak, mode, "IntelHex.dll", path, false)->Repetitions(1);
    Timed(figure + ".buffer/measured", 1, Peak, mode, "IntelHex.dll", path, true)->Repetitions(1);
}

[[maybe_unused]] const bool registered = [] {
    const struct {
        std::string figure;
        const char* library;
        const char* file;
        const char* srecCatFormat;
        const char* objcopyFormat;
    } loads[] = {{"filetype.ihex16m", "IntelHex.dll", "image.hex", "-Intel", "ihex"},
                 {"filetype.srec16m", "SRecord.dll", "image.srec", "-Motorola", "srec"}};
    for (const auto& c : loads) {
        Timed(c.figure + "/ours", 3, Ours, c.library, c.file, false);
        Timed(c.figure + "/reference", 2, SrecCat, c.file, c.srecCatFormat);
        Timed(c.figure + ".objcopy/ours", 3, Ours, c.library, c.file, true);
        Timed(c.figure + ".objcopy/reference", 3, Objcopy, c.file, c.objcopyFormat);
        Timed(c.figure + ".read/ours", 3, Ours, c.library, c.file, false);
        Timed(c.figure + ".read/reference", 3, Read, c.file, ReadWhole);
        Timed(c.figure + ".cat/ours", 3, Ours, c.library, c.file, false);
        Timed(c.figure + ".cat/reference", 3, Read, c.file, ReadPieces);
    }
    Timed("filetype.save.ihex256m/ours", 1, SaveOurs, "IntelHex.dll");
    Timed("filetype.save.ihex256m/reference", 1, SaveObjcopy, "ihex");
    Timed("filetype.save.srec256m/ours", 1, SaveOurs, "SRecord.dll");
    Timed("filetype.save.srec256m/reference", 1, SaveObjcopy, "srec");
    Peaks("filetype.peak256m", "load", LargeHex);
    Peaks("filetype.peak256m.gapped", "load", GappedHex);
    Peaks("filetype.save.peak256m", "save", SavedHex);
    Peaks("filetype.reload256m.peak", "reload", LargeHex);
    Timed("filetype.refuse600m.peak/measured", 1, Peak, "refuse", "IntelHex.dll", NoLineEnds, false)
        ->Repetitions(1);
    Timed("filetype.reload256m.time/ours", 1, LoadHexAgain, true);
    Timed("filetype.reload256m.time/reference", 1, LoadHexAgain, false);
    Timed("filetype.loadbin16m.cp/ours", 5, LoadBinary, SmallBinary, ImageSize);
    Timed("filetype.loadbin16m.cp/reference", 5, Copy, SmallBinary);
    Timed("filetype.loadbin256m.cp/ours", 1, LoadBinary, LargeBinary, LargeImageSize);
    Timed("filetype.loadbin256m.cp/reference", 1, Copy, LargeBinary);
    return true;
}();

} // namespace

// Building the device tree from a directory of 100 device libraries, against loading and
// unloading the same files with the platform layer alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/devices/TDeviceList.h"
#include "framework/libraries/TProgDLL.h"
#include "platform/DynamicLibrary.h"
#include "platform/Paths.h"

namespace {

namespace fs = std::filesystem;

// A directory holding 100 copies of one fixture device library, removed at exit.
class LibraryFolder {
public:
    // mkdtemp fills in the XXXXXX of the writable pattern; the copies are named Dev1000.dll to
    // Dev1099.dll.
    LibraryFolder() {
        std::string pattern = (fs::temp_directory_path() / "devtree-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        for (int i = 0; i < 100; ++i)
            fs::copy_file(ZUV_FIXTURE_DIR "FxDevGood.dll",
                          fs::path(path_) / ("Dev" + std::to_string(1000 + i) + ".dll"));
    }
    ~LibraryFolder() { fs::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const LibraryFolder& Folder() {
    // Made on first call and shared by both benchmarks; its destructor at program exit removes the
    // directory.
    static LibraryFolder folder;
    return folder;
}

void ScanOurs(benchmark::State& state) {
    // Made once, outside the timed loop, and passed to every scan.
    const auto programmer = std::make_shared<zuv::TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv");
    for (auto _ : state) {
        // A new list each iteration, so every scan starts from empty.
        zuv::TDeviceList list;
        list.ScanDirectory(Folder().Path(), programmer);
        list.BuildAllType();
        benchmark::DoNotOptimize(list.GetTypeCount());
    }
}

void ScanReference(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : zuv::platform::ListFiles(Folder().Path(), ".dll")) {
            zuv::platform::DynamicLibrary library(Folder().Path() + "/" + name);
            benchmark::DoNotOptimize(library.Handle());
        }
    }
}

// Loading libraries waits on the disk and the loader, so wall time is reported rather than CPU
// time.
BENCHMARK(ScanOurs)->Name("devtree.scan100/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanReference)
    ->Name("devtree.scan100/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

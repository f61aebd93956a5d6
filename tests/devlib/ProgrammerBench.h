#pragma once
// The device library driving the demo programmer, with the 68HC705C9A selected: the library
// loads the same driver module the test holds, so the test can look into the socket.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Vexilo/VexiloControl.h"
#include "devlib/FrameworkRecorder.h"
#include "devlib/VelnorLibrary.h"
#include "support/ScriptedMessageBoxes.h"

namespace zuv::test {

inline constexpr int32_t kDeviceSize = 0x4000;
inline constexpr int32_t kLastAddress = kDeviceSize - 1;
inline constexpr int32_t kSecurityRegister = 0x3FF1;

// The three regions of the part; nothing outside them is ever read or written.
inline bool InRegion(int32_t address) {
    return (address >= 0x20 && address <= 0x4F) || (address >= 0x100 && address <= 0x3EFF) ||
           address >= 0x3FF0;
}

class ProgrammerBench {
public:
    explicit ProgrammerBench(const std::string& libraryPath = kVelnorPath) : library(libraryPath) {
        EXPECT_TRUE(driver.IsLoaded());
        Control<VexiloResetFn>(VEXILO_RESET)();
        EXPECT_EQ(library.SetupFramework(FrameworkRecorder::Structure()), ZUV_TRUE);
        EXPECT_EQ(library.SetupProgDll(kVexiloPath), ZUV_TRUE);
    }

    template <class Fn> Fn Control(const char* name) const {
        const Fn fn = driver.Function<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }
    int32_t Socket(int32_t address) const { return Control<VexiloPeekFn>(VEXILO_PEEK)(address); }
    std::string DriverError() const {
        const char* text = driver.Function<const char* (*)()>("get_error")();
        return text ? text : "";
    }

    // A device image (with the spare bytes the program adds) of a pattern that differs from
    // the erased state in every region.
    static std::vector<uint8_t> Image() {
        std::vector<uint8_t> image(kDeviceSize + 23);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<uint8_t>(i * 7 + 3);
        return image;
    }
    static std::vector<uint8_t> Erased() { return std::vector<uint8_t>(kDeviceSize + 23, 0xFF); }

    FrameworkRecorder recorder;
    ScriptedMessageBoxes boxes;
    platform::DynamicLibrary driver{kVexiloPath};
    VelnorLibrary library;
};

} // namespace zuv::test

#pragma once
// What a test of a fixture device library needs (tests/fixtures/devlibs/): the library's path,
// its test controls, and a test fixture in which the program's wrapper loads it. Header only:
// it needs the framework core, which only the tests that include it link.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/DynamicLibrary.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "zuv/DeviceLibrary.h"

namespace zuv::test {

// The fixture device library of that name in the fixtures folder: "FxDevGood" is FxDevGood.dll.
inline std::string FixtureDevLib(const std::string& name) {
    return ZUV_FIXTURE_DIR + name + ".dll";
}

// The test controls (fixture_*) of a fixture device library, reached through the same module
// as the program's wrapper of it, so that they steer what the wrapper gets. A control the
// library lacks throws, naming it.
class FixtureDevControls {
public:
    explicit FixtureDevControls(const std::string& path) : library_(path) {}

    // What the device operations answer.
    void SetResult(int32_t result) { Get<void (*)(int32_t)>("fixture_set_result")(result); }
    void SetEraseValue(int32_t value) { Get<void (*)(int32_t)>("fixture_set_erase_value")(value); }
    // Device and extra-function lists that never end.
    void SetEndless(bool on) { Get<void (*)(int32_t)>("fixture_set_endless")(on); }
    void SetDeviceSize(int32_t words) { Get<void (*)(int32_t)>("fixture_set_device_size")(words); }
    // Every device answers this word width and size; ResetShape gives each its table's again.
    void SetShape(int32_t bits, int32_t words) {
        Get<void (*)(int32_t, int32_t)>("fixture_set_shape")(bits, words);
    }
    void ResetShape() { Get<void (*)()>("fixture_reset_shape")(); }
    // The bytes a read writes into the device buffer.
    void SetReadData(const std::vector<uint8_t>& data) {
        Get<void (*)(const uint8_t*, int32_t)>("fixture_set_read_data")(
            data.data(), static_cast<int32_t>(data.size()));
    }
    void SetMisc(const std::vector<MiscFunctRecord>& records) {
        Get<void (*)(const MiscFunctRecord*, int32_t)>("fixture_set_misc")(
            records.data(), static_cast<int32_t>(records.size()));
    }
    // The device buffer the last operation was given, fencepost included.
    std::vector<uint8_t> Seen() const {
        std::vector<uint8_t> bytes(0x10000);
        const int32_t n = Get<int32_t (*)(uint8_t*, int32_t)>("fixture_seen")(
            bytes.data(), static_cast<int32_t>(bytes.size()));
        bytes.resize(static_cast<size_t>(n));
        return bytes;
    }
    std::string LastSelect() const { return Get<const char* (*)()>("fixture_last_select")(); }
    // The ID of the extra function, and the aux menu line, dispatched last.
    int32_t Dispatched() const { return Get<int32_t (*)()>("fixture_dispatched")(); }
    int32_t AuxDispatched() const { return Get<int32_t (*)()>("fixture_aux_dispatched")(); }

private:
    template <class Fn> Fn Get(const char* name) const {
        const Fn control = library_.Function<Fn>(name);
        if (!control)
            throw std::logic_error(std::string("The fixture library lacks ") + name + ".");
        return control;
    }

    platform::DynamicLibrary library_;
};

// A configuration in a folder of its own, a log at the debug level whose lines the test reads,
// a buffer of 64 KiB and the demo programmer: the world of the program's device library
// wrapper. The active device library is let go after each test.
class FixtureDevTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = std::make_unique<TZUVConfig>(
            TProgramContext{dir.File("Zuv"), "tester", {dir.File("Test.zvs")}});
        ZUVConfig = config.get();
        log = std::make_unique<TLog>();
        log->SetLevel(4);
        log->SetDisplay(&display);
        Log = log.get();
        programmer = std::make_shared<TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv");
    }
    void TearDown() override {
        ReplaceActiveDevDLL();
        DebugMode = false;
        Log = nullptr;
        ZUVConfig = nullptr;
    }

    std::unique_ptr<TDevDLL> Make(const std::string& path) {
        return std::make_unique<TDevDLL>(path, programmer);
    }
    // A wrapper of the library with one of its devices selected.
    std::unique_ptr<TDevDLL> Selected(const char* device, int32_t pins, int32_t bits,
                                      const char* maker = "Fixture", const char* package = "Dip",
                                      const std::string& path = FixtureDevLib("FxDevGood")) {
        auto dll = Make(path);
        EXPECT_TRUE(dll->SelectDevice(device, maker, package, pins, bits));
        return dll;
    }
    // Why the wrapper refused the library; empty when it took it.
    std::string ErrorOf(const std::string& path) {
        try {
            Make(path);
        } catch (const EZuvError& e) {
            return e.what();
        }
        return "";
    }

    TempDir dir;
    LogLines display;
    std::unique_ptr<TZUVConfig> config;
    std::unique_ptr<TLog> log;
    std::shared_ptr<TProgDLL> programmer;
    TVirtBuffer buffer{0x10000};
};

} // namespace zuv::test

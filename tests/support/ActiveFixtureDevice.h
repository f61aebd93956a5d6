#pragma once
// Makes a device of the fixture device library the active one for the lifetime of the object,
// driven by the demo programmer. Tests that use it link the framework core.
#include <gtest/gtest.h>

#include <memory>

#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"

namespace zuv::test {

class ActiveFixtureDevice {
public:
    // FX8 (8-bit words, 0x100 of them) or FX16 (16-bit words, 0x80) of the "Fixture" maker.
    ActiveFixtureDevice(const char* device, int32_t pins, int32_t bits)
        : programmer_(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv"),
          device_(ZUV_FIXTURE_DIR "FxDevGood.dll", &programmer_) {
        ActiveDevDLL = &device_;
        EXPECT_TRUE(device_.SelectDevice(device, "Fixture", "Dip", pins, bits));
    }
    ~ActiveFixtureDevice() { ActiveDevDLL = nullptr; }
    ActiveFixtureDevice(const ActiveFixtureDevice&) = delete;
    ActiveFixtureDevice& operator=(const ActiveFixtureDevice&) = delete;

    TDevGeometry& Geometry() { return *device_.Geometry(); }

private:
    TProgDLL programmer_;
    TDevDLL device_;
};

} // namespace zuv::test

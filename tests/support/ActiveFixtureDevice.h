#pragma once
// Makes a device of the fixture device library the active one for the lifetime of the object,
// driven by the demo programmer. Tests that use it link the framework core.
#include <gtest/gtest.h>

#include <memory>

#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "support/FixtureDevice.h"

namespace zuv::test {

class ActiveFixtureDevice {
public:
    // FX8 (8-bit words, 0x100 of them) or FX16 (16-bit words, 0x80) of the "Fixture" maker.
    ActiveFixtureDevice(const char* device, int32_t pins, int32_t bits)
        : device_(*ReplaceActiveDevDLL(std::make_unique<TDevDLL>(
              FixtureDevLib("FxDevGood"),
              std::make_shared<TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv")))) {
        EXPECT_TRUE(device_.SelectDevice(device, "Fixture", "Dip", pins, bits));
    }
    ~ActiveFixtureDevice() { ReplaceActiveDevDLL(); }
    ActiveFixtureDevice(const ActiveFixtureDevice&) = delete;
    ActiveFixtureDevice& operator=(const ActiveFixtureDevice&) = delete;

    TDevGeometry& Geometry() { return *device_.Geometry(); }

private:
    TDevDLL& device_; // the active one
};

} // namespace zuv::test

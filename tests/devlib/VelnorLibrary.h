/*
 * Loads one device library from a path and binds its exported entry points by name for tests. The
 * constructor loads the file, and then every pointer member is looked up by its exported name
 * through Entry. A failed load or a missing export is recorded as a non-fatal test failure, so
 * construction always finishes. The three wrapper methods look their entry up again on each call,
 * while the pointer members are bound once and called directly by the tests.
 */
#pragma once
// One loaded copy of the device library with its entry points bound. Each object loads the
// library afresh, so a test starts from the library's state right after load.
#include <gtest/gtest.h>

#include <string>

#include "platform/DynamicLibrary.h"
#include "zuv/DeviceLibrary.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::test {

// Built by string-literal concatenation, so ZUV_HOME_DIR must expand to a string literal.
inline const std::string kVelnorPath = ZUV_HOME_DIR "Devs/Velnor1.dll";
// The test build of the library, with its extra rows.
inline const std::string kVelnorTestRowsPath = ZUV_FIXTURE_DIR "VelnorTestRows.dll";
inline const std::string kVexiloPath = ZUV_HOME_DIR "Prog/Vexilo.dll";

class VelnorLibrary {
    // First, so the entry points below are bound from a loaded library.
    platform::DynamicLibrary library_;

public:
    // EXPECT rather than ASSERT: construction goes on after a failed load, so the Entry lookups
    // below still run, and the failure message names the path.
    explicit VelnorLibrary(const std::string& path = kVelnorPath) : library_(path) {
        EXPECT_TRUE(library_.IsLoaded()) << path;
    }

    // Returns whatever the lookup gives, null included, after recording a non-fatal failure that
    // names the missing export; callers get no other signal.
    template <class Fn> Fn Entry(const char* name) const {
        const Fn fn = library_.Function<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    // The structure is taken by value, and the entry receives the address of this parameter copy,
    // which exists only for the duration of the call.
    int32_t SetupFramework(FrameworkStruct framework) const {
        return Entry<DeviceSetupFrameworkFn>("setup_framework")(&framework);
    }
    // The c_str pointer is valid only while path lives, so it is good for the duration of this
    // call.
    int32_t SetupProgDll(const std::string& path) const {
        return Entry<DeviceSetupProgDllFn>("setup_prog_dll")(path.c_str());
    }
    // The defaults name the row the delivered library lists (68HC705C9A, Motorola, Dip, 40 pins, 8
    // bits), so Select() with no arguments picks that row.
    int32_t Select(const char* name = "68HC705C9A", const char* manufacturer = "Motorola",
                   const char* package = "Dip", int32_t pins = 40, int32_t bits = 8) const {
        return Entry<DeviceSelectDeviceFn>("SelectDevice")(name, manufacturer, package, pins, bits);
    }

    // Each pointer is taken once at construction from library_, so all of these hold the entry
    // points of this object's own loaded copy.
    DeviceSelectDeviceFn selectDevice = Entry<DeviceSelectDeviceFn>("SelectDevice");
    DeviceGetNextDeviceFn getNextDevice = Entry<DeviceGetNextDeviceFn>("GetNextDevice");
    DeviceResetDeviceRecordPtrFn resetDeviceRecordPtr =
        Entry<DeviceResetDeviceRecordPtrFn>("ResetDeviceRecordPtr");
    DeviceGetDeviceSizeFn getDeviceSize = Entry<DeviceGetDeviceSizeFn>("GetDeviceSize");
    DeviceGetDeviceWordSizeFn getDeviceWordSize =
        Entry<DeviceGetDeviceWordSizeFn>("GetDeviceWordSize");
    DeviceReadDeviceFn readDevice = Entry<DeviceReadDeviceFn>("ReadDevice");
    DeviceProgramDeviceFn programDevice = Entry<DeviceProgramDeviceFn>("ProgramDevice");
    DeviceVerifyDeviceFn verifyDevice = Entry<DeviceVerifyDeviceFn>("VerifyDevice");
    DeviceBlankCheckDeviceFn blankCheckDevice = Entry<DeviceBlankCheckDeviceFn>("BlankCheckDevice");
    DeviceChecksumDeviceFn checksumDevice = Entry<DeviceChecksumDeviceFn>("ChecksumDevice");
    DeviceGetLastChecksumFn getLastChecksum = Entry<DeviceGetLastChecksumFn>("GetLastChecksum");
    DeviceGetBufferChecksumFn getBufferChecksum =
        Entry<DeviceGetBufferChecksumFn>("GetBufferChecksum");
    DeviceResetMiscFunctFn resetMiscFunct = Entry<DeviceResetMiscFunctFn>("ResetMiscFunct");
    DeviceGetNextMiscFunctFn getNextMiscFunct = Entry<DeviceGetNextMiscFunctFn>("GetNextMiscFunct");
    DeviceMiscFunctDispatchFn miscFunctDispatch =
        Entry<DeviceMiscFunctDispatchFn>("MiscFunctDispatch");
};

} // namespace zuv::test

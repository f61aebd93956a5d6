// Vexilo.dll, the demo programmer driver: a programmer simulated in memory, so that every
// operation can be tried without hardware. Its socket holds one part of the device that
// init_device was given (only "68HC705C9A_DIP", 16 KiB); the part is blank (every byte 0xFF)
// when the driver is loaded. Program writes the bytes, verify stops at the first difference,
// blank check at the first byte that is not 0xFF, checksum is the 32-bit sum of the region's
// bytes. A failure of its own answers a positive code: 1 for a call it refuses, with a text for
// get_error that says why, or cannot serve; 2 for a part that fails verify or blank check, which
// fills get_programmer_result and a text that names the operation, the address and both values.
// A failure planned with vexilo_fail answers the code it was given, any but 0, so that tests can
// also hand the device library one that no driver should answer (below 0); it fills
// get_programmer_result and its text as a failing part does. The interface is "DEMO";
// init_programmer finds the programmer on "" (any) or "DEMO".
//
// The aux menu inserts a blank part (line 1) or a programmed, not blank one (line 2).
//
// Test controls, exports that only tests call (signatures in VexiloControl.h):
//   vexilo_reset            back to the state at load (the framework structure is kept)
//   vexilo_peek/poke        read or set a byte of the part in the socket
//   vexilo_stick            a byte that will not program, so the next verify fails there
//   vexilo_set_device_id    the ID that get_device_id reports (0/0 at load)
//   vexilo_refuse_alias     init_device refuses a device it knows
//   vexilo_fail             a later call of an operation answers a given code, address and values
//   vexilo_programmer_on    whether init_programmer found it and it is not turned off
#define ZUV_PROGRAMMER_DRIVER
#include "zuv/ProgrammerDriver.h"

#include <algorithm>
#include <cstring>

#include "Vexilo/DemoProgrammer.h"
#include "Vexilo/VexiloControl.h"
#include "zuv/Guard.h"
#include "zuv/Results.h"

using vexilo::DemoProgrammer;

namespace {

using zuv::Guarded;

DemoProgrammer& Programmer() {
    return DemoProgrammer::Instance();
}

constexpr int32_t ProgrammerMask = 4;
constexpr char ProgrammerName[] = "Demo Programmer";

} // namespace

ZUV_EXPORT int32_t framework_version(void) {
    return DemoProgrammer::FrameworkVersion;
}

ZUV_EXPORT int32_t setup_framework(FrameworkStruct* framework) {
    return Guarded(ZUV_FALSE,
                   [&] { return zuv::BoolResult(Programmer().AcceptFramework(framework)); });
}

ZUV_EXPORT int32_t set_oem(const char* oemName) {
    return zuv::BoolResult(oemName != nullptr);
}

ZUV_EXPORT int32_t get_programmer_id(void) {
    return ProgrammerMask;
}

ZUV_EXPORT void get_programmer_name(char* name, int32_t size) {
    if (!name || size <= 0)
        return;
    const size_t length = std::min(std::strlen(ProgrammerName), static_cast<size_t>(size - 1));
    std::memcpy(name, ProgrammerName, length);
    name[length] = '\0';
}

ZUV_EXPORT int32_t init_programmer(char* interfaceName, int32_t size, int32_t* version) {
    if (version)
        *version = 1;
    return Guarded(ZUV_FALSE, [&] {
        return zuv::BoolResult(Programmer().InitProgrammer(interfaceName, size));
    });
}

ZUV_EXPORT int32_t turn_off_programmer(void) {
    Guarded([] { Programmer().TurnOff(); });
    return vexilo::Ok;
}

ZUV_EXPORT const char* get_error(void) {
    return Guarded(nullptr, [] { return Programmer().LastError(); });
}

ZUV_EXPORT const char* const* GetAuxMenu(void) {
    return Guarded(nullptr, [] { return Programmer().AuxMenu(); });
}

ZUV_EXPORT int32_t AuxDispatch(int32_t line) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().AuxDispatch(line); });
}

ZUV_EXPORT const DeviceSpec* get_device_spec(const char* alias) {
    return Guarded(nullptr, [&]() -> const DeviceSpec* {
        const vexilo::KnownDevice* device = vexilo::FindKnownDevice(alias);
        return device ? &device->spec : nullptr;
    });
}

ZUV_EXPORT int32_t init_device(const char* alias, uint8_t, int32_t*) {
    return Guarded(ZUV_DEVICE_FAILED,
                   [&] { return zuv::DeviceResult(Programmer().InitDevice(alias)); });
}

// The part is 8 bits wide and needs no status reports: nothing to set.
ZUV_EXPORT void set_buffer_mode(int32_t, int32_t) {}
ZUV_EXPORT void set_status_mode(int32_t) {}

ZUV_EXPORT int32_t get_device_id(DeviceIDRecord* id) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().GetDeviceId(id); });
}

// The region mode selects nothing on this part: every region is plain memory.
ZUV_EXPORT int32_t read_device(int32_t, int32_t start, int32_t end, uint8_t* data) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().Read(start, end, data); });
}

ZUV_EXPORT int32_t program_device(int32_t, int32_t start, int32_t end, uint8_t* data) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().Program(start, end, data); });
}

ZUV_EXPORT int32_t verify_device(int32_t, int32_t start, int32_t end, uint8_t* data) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().Verify(start, end, data); });
}

ZUV_EXPORT int32_t erase_device(int32_t, int32_t start, int32_t end, uint8_t*) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().Erase(start, end); });
}

ZUV_EXPORT int32_t blank_check(int32_t, int32_t start, int32_t end) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().BlankCheck(start, end); });
}

ZUV_EXPORT int32_t checksum_device(int32_t, int32_t start, int32_t end, int32_t* sum, uint8_t) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().Checksum(start, end, sum); });
}

ZUV_EXPORT int32_t get_programmer_result(ProgrammerResult* result) {
    return Guarded(vexilo::BadRequest, [&] { return Programmer().GetResult(result); });
}

// --- Test controls ------------------------------------------------------------------------

ZUV_EXPORT void vexilo_reset(void) {
    Guarded([] { Programmer().Reset(); });
}

ZUV_EXPORT int32_t vexilo_peek(int32_t address) {
    return Guarded(-1, [&] {
        const vexilo::SimulatedPart& part = Programmer().Part();
        return part.Contains(address) ? int32_t{part.At(address)} : -1;
    });
}

ZUV_EXPORT int32_t vexilo_poke(int32_t address, int32_t value) {
    return Guarded(vexilo::BadRequest, [&] {
        vexilo::SimulatedPart& part = Programmer().Part();
        if (!part.Contains(address))
            return vexilo::BadRequest;
        part.Put(address, static_cast<uint8_t>(value));
        return vexilo::Ok;
    });
}

ZUV_EXPORT int32_t vexilo_stick(int32_t address) {
    return Guarded(vexilo::BadRequest, [&] {
        vexilo::SimulatedPart& part = Programmer().Part();
        if (!part.Contains(address))
            return vexilo::BadRequest;
        part.Stick(address);
        return vexilo::Ok;
    });
}

ZUV_EXPORT void vexilo_set_device_id(int32_t manufacturerId, int32_t deviceId) {
    Guarded([&] { Programmer().SetDeviceId(manufacturerId, deviceId); });
}

ZUV_EXPORT void vexilo_refuse_alias(const char* alias) {
    Guarded([&] { Programmer().RefuseAlias(alias); });
}

ZUV_EXPORT int32_t vexilo_fail(int32_t operation, int32_t call, int32_t code, int32_t address,
                               int32_t actual, int32_t expected) {
    return Guarded(vexilo::BadRequest, [&] {
        const vexilo::PlannedFailure failure{call, code, {0, address, actual, expected}};
        return Programmer().PlanFailure(operation, failure) ? vexilo::Ok : vexilo::BadRequest;
    });
}

ZUV_EXPORT int32_t vexilo_programmer_on(void) {
    return Guarded(ZUV_FALSE, [] { return zuv::BoolResult(Programmer().IsOn()); });
}

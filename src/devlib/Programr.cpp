#include "devlib/Programr.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "devlib/DevRec.h"
#include "devlib/Framewk.h"
#include "platform/DynamicLibrary.h"
#include "zuv/DeviceLibrary.h"
#include "zuv/Guard.h"
#include "zuv/RecordField.h"
#include "zuv/Results.h"

namespace zuv::devlib {

namespace {

// The entry points of the driver, in the order they are looked up.
struct Entries {
    DriverInitDeviceFn init_device = nullptr;
    DriverRegionFn read_device = nullptr;
    DriverRegionFn erase_device = nullptr;
    DriverRegionFn program_device = nullptr;
    DriverRegionFn verify_device = nullptr;
    DriverBlankCheckFn blank_check = nullptr;
    DriverChecksumFn checksum_device = nullptr;
    DriverGetProgrammerResultFn get_programmer_result = nullptr;
    DriverSetStatusModeFn set_status_mode = nullptr;
    DriverSetBufferModeFn set_buffer_mode = nullptr;
    DriverGetDeviceIdFn get_device_id = nullptr;
    DriverUncalledFn device_parameters = nullptr; // bound, never called
    DriverUncalledFn misc_read = nullptr;
    DriverUncalledFn misc_write = nullptr;
    DriverUncalledFn setup_random_mode = nullptr;
    DriverGetErrorFn get_error = nullptr;
};

platform::DynamicLibrary Driver;
Entries Bound;
std::string PendingError;
constexpr size_t kErrorTextSize = 256;

template <class Fn> void Bind(Fn& entry, const char* name) {
    Driver.Bind(entry, name, zuv::platform::EntryLookup::Exact);
}

void BindAll() {
    Bind(Bound.init_device, "init_device");
    Bind(Bound.read_device, "read_device");
    Bind(Bound.erase_device, "erase_device");
    Bind(Bound.program_device, "program_device");
    Bind(Bound.verify_device, "verify_device");
    Bind(Bound.blank_check, "blank_check");
    Bind(Bound.checksum_device, "checksum_device");
    Bind(Bound.get_programmer_result, "get_programmer_result");
    Bind(Bound.set_status_mode, "set_status_mode");
    Bind(Bound.set_buffer_mode, "set_buffer_mode");
    Bind(Bound.get_device_id, "get_device_id");
    Bind(Bound.device_parameters, "device_parameters");
    Bind(Bound.misc_read, "misc_read");
    Bind(Bound.misc_write, "misc_write");
    Bind(Bound.setup_random_mode, "setup_random_mode");
    Bind(Bound.get_error, "get_error");
}

// Calls an entry point of the driver. What the driver throws leaves as the driver's failure,
// so that the report tells it apart from the library's own.
template <class Fn, class... Args> auto CallDriver(Fn entry, Args... args) {
    try {
        return entry(args...);
    } catch (...) {
        throw std::runtime_error("The programmer driver failed: " + CurrentExceptionText() + ".");
    }
}

// Calls a device-work entry point; unbound, or with no device selected, it counts as done.
template <class Fn, class... Args> int32_t CallForDevice(Fn entry, Args... args) {
    if (!entry || SelectedRow() < 0)
        return ZUV_DRIVER_OK;
    return CallDriver(entry, args...);
}

} // namespace

int32_t ProgInitDevice(const char* alias, uint8_t flag, int32_t* unused) {
    return Bound.init_device ? CallDriver(Bound.init_device, alias, flag, unused)
                             : ZUV_DEVICE_FAILED;
}

int32_t ProgReadDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data) {
    return CallForDevice(Bound.read_device, mode, start, end, data);
}

int32_t ProgEraseDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data) {
    return CallForDevice(Bound.erase_device, mode, start, end, data);
}

int32_t ProgProgramDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data) {
    return CallForDevice(Bound.program_device, mode, start, end, data);
}

int32_t ProgVerifyDevice(int32_t mode, int32_t start, int32_t end, uint8_t* data) {
    return CallForDevice(Bound.verify_device, mode, start, end, data);
}

int32_t ProgBlankCheck(int32_t mode, int32_t start, int32_t end, uint8_t*) {
    return CallForDevice(Bound.blank_check, mode, start, end);
}

int32_t ProgChecksumDevice(int32_t mode, int32_t start, int32_t end, int32_t* sum, uint8_t flag) {
    return CallForDevice(Bound.checksum_device, mode, start, end, sum, flag);
}

int32_t ProgGetResult(ProgrammerResult* result) {
    return CallForDevice(Bound.get_programmer_result, result);
}

void ProgSetStatusMode(int32_t mode) {
    if (Bound.set_status_mode)
        CallDriver(Bound.set_status_mode, mode);
}

void ProgSetBufferMode(int32_t wordBits, int32_t mode) {
    if (Bound.set_buffer_mode)
        CallDriver(Bound.set_buffer_mode, wordBits, mode);
}

int32_t ProgGetDeviceID(DeviceIDRecord* id) {
    return Bound.get_device_id ? CallDriver(Bound.get_device_id, id) : ZUV_DRIVER_OK;
}

void SetPendingError(const std::string& text) {
    PendingError = text;
}

std::string ProgErrorText() {
    if (!PendingError.empty()) {
        std::string text = PendingError.substr(0, kErrorTextSize);
        PendingError.clear();
        return text;
    }
    if (!Bound.get_error)
        return "";
    // A text without its end is no text: it is reported, not read on.
    std::optional<std::string> text = LibraryText(CallDriver(Bound.get_error));
    if (!text)
        FrameworkLog("The programmer driver's error text has no end within " +
                         std::to_string(MaxLibraryTextBytes) + " bytes; it is left out.",
                     LogWarning);
    return text.value_or("");
}

void ProgUnload() {
    Bound = {};
    Driver.Reset();
}

} // namespace zuv::devlib

using namespace zuv::devlib;

int32_t setup_prog_dll(const char* path) {
    return zuv::Guarded(ZUV_FALSE, [&] {
        if (!path || !*path)
            return ZUV_FALSE;
        zuv::platform::DynamicLibrary loaded(path);
        // A driver that does not load leaves the earlier binding as it was.
        if (!loaded.IsLoaded())
            return ZUV_FALSE;
        // Let go of the earlier reference only now, so a driver loaded by nobody else keeps
        // its state; the entry points never outlive the module they point into.
        ProgUnload();
        Driver = std::move(loaded);
        BindAll();
        return zuv::BoolResult(Bound.init_device != nullptr);
    });
}

#pragma once
// The three ways a result crosses the library interface. The comment of every entry point
// names the one it answers in.
#include <stdint.h>

// A programmer driver's operation answers a code: 0 is success, a positive code a failure
// whose details get_programmer_result and get_error give.
#define ZUV_DRIVER_OK 0

// A device library's operation answers 1 for success; any other value is a failure. The
// driver's init_device answers the same way.
#define ZUV_DEVICE_OK 1
#define ZUV_DEVICE_FAILED 0

// A boolean travels in 32 bits of which only the low 8 count: nonzero is true. It is given as
// 1 or 0.
#define ZUV_TRUE 1
#define ZUV_FALSE 0

#ifdef __cplusplus
namespace zuv {

constexpr bool DriverOk(int32_t code) {
    return code == ZUV_DRIVER_OK;
}

constexpr bool DeviceOk(int32_t result) {
    return result == ZUV_DEVICE_OK;
}

constexpr int32_t DeviceResult(bool ok) {
    return ok ? ZUV_DEVICE_OK : ZUV_DEVICE_FAILED;
}

constexpr bool IsTrue(int32_t value) {
    return (value & 0xFF) != 0;
}

constexpr int32_t BoolResult(bool value) {
    return value ? ZUV_TRUE : ZUV_FALSE;
}

} // namespace zuv
#endif

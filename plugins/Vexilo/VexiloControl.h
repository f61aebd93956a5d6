#pragma once
// Extra exports of the demo programmer driver that only tests call: they make the simulated
// programmer fail on purpose and look into its socket. Look them up by name in the loaded
// Vexilo.dll; the program never binds them.
#include <stdint.h>

extern "C" {

// Back to the state at load: a blank part (every byte 0xFF), no stuck bytes, no refused alias,
// no planned failure, device ID 0/0, no device initialised, programmer off. The framework
// structure is kept.
typedef void (*VexiloResetFn)(void);
#define VEXILO_RESET "vexilo_reset"

// The byte at a device address of the part in the socket, or -1 outside the part.
typedef int32_t (*VexiloPeekFn)(int32_t address);
#define VEXILO_PEEK "vexilo_peek"

// Puts a byte into the part as if it had been programmed; 0 = done, 1 = outside the part.
typedef int32_t (*VexiloPokeFn)(int32_t address, int32_t value);
#define VEXILO_POKE "vexilo_poke"

// Makes the byte at a device address refuse programming: it keeps what it holds, so the next
// verify fails there. 0 = done, 1 = outside the part.
typedef int32_t (*VexiloStickFn)(int32_t address);
#define VEXILO_STICK "vexilo_stick"

// The identification that get_device_id reports.
typedef void (*VexiloSetDeviceIdFn)(int32_t manufacturerId, int32_t deviceId);
#define VEXILO_SET_DEVICE_ID "vexilo_set_device_id"

// Makes init_device refuse a device alias that it knows; null forgets every refused alias.
typedef void (*VexiloRefuseAliasFn)(const char* alias);
#define VEXILO_REFUSE_ALIAS "vexilo_refuse_alias"

// The operations vexilo_fail can make fail, by the entry point that answers.
enum VexiloOperation {
    VEXILO_READ_DEVICE = 0,
    VEXILO_PROGRAM_DEVICE = 1,
    VEXILO_VERIFY_DEVICE = 2,
    VEXILO_ERASE_DEVICE = 3,
    VEXILO_BLANK_CHECK = 4,
    VEXILO_CHECKSUM_DEVICE = 5,
    VEXILO_GET_DEVICE_ID = 6,
};

// A failure to come: the call-th call of the operation from now (1 = the next) answers the code
// without touching the part, as a programmer that fails part way through a device would, and
// leaves the address, the device's value there and the value expected (for verify_device, the
// buffer's) for get_programmer_result and get_error. A code of 0 cancels the failure planned for
// the operation. Each operation keeps one planned failure, which happens once; calls refused for
// their arguments do not count. 0 = done; 1 = no such operation, or a call below 1 with a code
// other than 0.
typedef int32_t (*VexiloFailFn)(int32_t operation, int32_t call, int32_t code, int32_t address,
                                int32_t actual, int32_t expected);
#define VEXILO_FAIL "vexilo_fail"

// 1 between a successful init_programmer and turn_off_programmer, else 0.
typedef int32_t (*VexiloProgrammerOnFn)(void);
#define VEXILO_PROGRAMMER_ON "vexilo_programmer_on"

} // extern "C"

#pragma once
// The programmer-driver interface: one driver library per programmer model, in the Prog
// directory. The program loads it to find the programmer; the device library loads the same
// file, gets the same module and drives the programmer that the program found.
//
// Entry points are bound by exact name (no "_" retry). Results are plain integers, named in
// Results.h; texts are zero-terminated 8-bit strings that the callee copies; nothing is freed
// across the boundary.
#include <stddef.h>
#include <stdint.h>

#include "zuv/Export.h"
#include "zuv/Results.h"

#ifdef __cplusplus
extern "C" {
#endif

struct FrameworkStruct;

// Details of the last failed operation (16 bytes, filled into the caller's record).
typedef struct ProgrammerResult {
    int32_t Reserved; // not read
    int32_t FailAddress;
    int32_t ActualData;   // what the device holds
    int32_t ExpectedData; // what the buffer (or the erased state) asks for
} ProgrammerResult;

// The identification read from the device in the socket (16 bytes, the caller's record).
typedef struct DeviceIDRecord {
    uint16_t DeviceID;
    uint16_t ManufacturerID;
    uint8_t Reserved[12];
} DeviceIDRecord;

// What a driver knows of one device alias; the driver's memory, copied by the caller at once.
typedef struct DeviceSpec {
    int32_t SpecValid; // 1 = valid
    int32_t SpecData;  // driver-defined, kept by the program
    char AlgorithmFile[64];
    char SocketModule[16];
    char FamilyModule[64];
} DeviceSpec;

#define ZUV_SPEC_VALID 1

// The programmer mask that a missing or zero get_programmer_id counts as.
#define ZUV_DEFAULT_PROGRAMMER_MASK 4

// The size of the name and interface buffers the program hands over.
#define ZUV_PROGRAMMER_TEXT_SIZE 256
// The longest device alias handed to get_device_spec.
#define ZUV_DEVICE_ALIAS_MAX 49

// The bitmap resource with the driver's 100 x 100 picture for the programmer chooser.
#define ZUV_THUMBNAIL_RESOURCE_TYPE "BITMAP"
#define ZUV_THUMBNAIL_RESOURCE "THUMB100"

// --- Called by the program ---------------------------------------------------------------
typedef int32_t (*DriverFrameworkVersionFn)(void);
// A boolean: true = accepted. The structure is freed when the call returns: keep a copy.
typedef int32_t (*DriverSetupFrameworkFn)(struct FrameworkStruct* framework);
// ZUV_FALSE = refused.
typedef int32_t (*DriverSetOemFn)(const char* oemName);
// Bit mask of the programmer; 0 counts as ZUV_DEFAULT_PROGRAMMER_MASK.
typedef int32_t (*DriverGetProgrammerIdFn)(void);
// Writes the programmer's name into the buffer (preset to the empty text).
typedef void (*DriverGetProgrammerNameFn)(char* name, int32_t size);
// In: the interface to try ("" = any); out: the interface the programmer was found on. The
// version pointer may be null and is not read by the program. Anything but ZUV_FALSE = found.
typedef int32_t (*DriverInitProgrammerFn)(char* interfaceName, int32_t size, int32_t* version);
// The aux menu: captions in order, ended by a null pointer; the driver keeps owning it.
// Lines are numbered from 1 for AuxDispatch.
typedef const char* const* (*DriverGetAuxMenuFn)(void);
typedef int32_t (*DriverAuxDispatchFn)(int32_t line);
// The spec of a device alias, or null when the driver does not know it.
typedef const DeviceSpec* (*DriverGetDeviceSpecFn)(const char* alias);
typedef int32_t (*DriverTurnOffProgrammerFn)(void);
// The last error text, or null when there is none.
typedef const char* (*DriverGetErrorFn)(void);

// --- Called by the device library --------------------------------------------------------
// ZUV_DEVICE_OK = the programmer is ready for the device. The int32 pointer is not read by
// the caller.
typedef int32_t (*DriverInitDeviceFn)(const char* alias, uint8_t flag, int32_t* reserved);
typedef void (*DriverSetBufferModeFn)(int32_t wordBits, int32_t mode);
// ZUV_DRIVER_OK = the ID was read.
typedef int32_t (*DriverGetDeviceIdFn)(DeviceIDRecord* id);
typedef void (*DriverSetStatusModeFn)(int32_t mode);
// Region operations: start and end are device addresses, end included; data points at the
// byte of the start address. A code: ZUV_DRIVER_OK = success, > 0 = failure (details in
// get_programmer_result and get_error).
typedef int32_t (*DriverRegionFn)(int32_t mode, int32_t start, int32_t end, uint8_t* data);
typedef int32_t (*DriverBlankCheckFn)(int32_t mode, int32_t start, int32_t end);
// ZUV_DRIVER_OK = *sum holds the 32-bit sum of the region.
typedef int32_t (*DriverChecksumFn)(int32_t mode, int32_t start, int32_t end, int32_t* sum,
                                    uint8_t flag);
typedef int32_t (*DriverGetProgrammerResultFn)(ProgrammerResult* result);
// device_parameters, misc_read, misc_write, setup_random_mode: bound, never called.
typedef void (*DriverUncalledFn)(void);

// Prototypes for a driver library, which defines ZUV_PROGRAMMER_DRIVER before including this.
#ifdef ZUV_PROGRAMMER_DRIVER
ZUV_EXPORT int32_t framework_version(void);
ZUV_EXPORT int32_t setup_framework(struct FrameworkStruct* framework);
ZUV_EXPORT int32_t set_oem(const char* oemName);
ZUV_EXPORT int32_t get_programmer_id(void);
ZUV_EXPORT void get_programmer_name(char* name, int32_t size);
ZUV_EXPORT int32_t init_programmer(char* interfaceName, int32_t size, int32_t* version);
ZUV_EXPORT const char* const* GetAuxMenu(void);
ZUV_EXPORT int32_t AuxDispatch(int32_t line);
ZUV_EXPORT const DeviceSpec* get_device_spec(const char* alias);
ZUV_EXPORT int32_t turn_off_programmer(void);
ZUV_EXPORT const char* get_error(void);
ZUV_EXPORT int32_t init_device(const char* alias, uint8_t flag, int32_t* reserved);
ZUV_EXPORT void set_buffer_mode(int32_t wordBits, int32_t mode);
ZUV_EXPORT int32_t get_device_id(DeviceIDRecord* id);
ZUV_EXPORT void set_status_mode(int32_t mode);
ZUV_EXPORT int32_t read_device(int32_t mode, int32_t start, int32_t end, uint8_t* data);
ZUV_EXPORT int32_t program_device(int32_t mode, int32_t start, int32_t end, uint8_t* data);
ZUV_EXPORT int32_t verify_device(int32_t mode, int32_t start, int32_t end, uint8_t* data);
ZUV_EXPORT int32_t erase_device(int32_t mode, int32_t start, int32_t end, uint8_t* data);
ZUV_EXPORT int32_t blank_check(int32_t mode, int32_t start, int32_t end);
ZUV_EXPORT int32_t checksum_device(int32_t mode, int32_t start, int32_t end, int32_t* sum,
                                   uint8_t flag);
ZUV_EXPORT int32_t get_programmer_result(ProgrammerResult* result);
#endif

#ifdef __cplusplus
} // extern "C"

static_assert(sizeof(ProgrammerResult) == 16);
static_assert(offsetof(ProgrammerResult, FailAddress) == 4);
static_assert(offsetof(ProgrammerResult, ActualData) == 8);
static_assert(offsetof(ProgrammerResult, ExpectedData) == 12);

static_assert(sizeof(DeviceIDRecord) == 16);
static_assert(offsetof(DeviceIDRecord, DeviceID) == 0);
static_assert(offsetof(DeviceIDRecord, ManufacturerID) == 2);

static_assert(offsetof(DeviceSpec, SpecValid) == 0);
static_assert(offsetof(DeviceSpec, SpecData) == 4);
static_assert(offsetof(DeviceSpec, AlgorithmFile) == 8);
static_assert(offsetof(DeviceSpec, SocketModule) == 72);
static_assert(offsetof(DeviceSpec, FamilyModule) == 88);
static_assert(sizeof(DeviceSpec) == 152);
#endif

#pragma once
// The device-library interface: the records a device library hands to the program and the
// entry points it exports by name. Records are little-endian with fixed offsets; texts are
// zero-terminated 8-bit strings inside their fixed-size fields. Records stay in the library's
// memory and are read by the program before its next call into the library.
#include <stddef.h>
#include <stdint.h>

#include "zuv/Export.h"
#include "zuv/Results.h"

#ifdef __cplusplus
extern "C" {
#endif

struct FrameworkStruct;

// One device offered by a library (256 bytes).
typedef struct DevRec {
    int32_t RecType;        // 1 or 2; other values are refused by the program
    char DeviceName[64];    // device level of the tree; first key of SelectDevice
    char Manufacturer[64];  // manufacturer level; second key
    char DeviceType[16];    // device-type level, e.g. "Micro"
    int32_t WordBits;       // width level; fifth key
    int32_t DeviceSize;     // number of device addresses
    char Package[16];       // package level; third key
    int32_t PinCount;       // pin-count level; fourth key
    int64_t ExpectedID;     // manufacturer id in bits 16..31, device id in 0..15; -1 = no check
    char Alias[64];         // the key under which the programmer driver knows the device
    int32_t ProgrammerMask; // programmers supporting the device; read for type 2 only
    int32_t Spare;          // 0
} DevRec;

// One extra function of a library beside the standard operations (220 bytes).
typedef struct MiscFunctRecord {
    int32_t RecType;        // 1 or 2; only type 2 carries a hint
    char FunctionName[64];  // caption of the button and menu entry
    char GlyphName[16];     // bitmap resource of the library; empty for the default glyph
    int32_t NumGlyphs;      // images in that bitmap
    int32_t FunctionID;     // 1..254, the argument of MiscFunctDispatch
    char FunctionHint[128]; // hint text (type 2 only)
} MiscFunctRecord;

#define ZUV_DEVREC_TYPE_PLAIN 1
#define ZUV_DEVREC_TYPE_MASKED 2

#define ZUV_MISCREC_TYPE_PLAIN 1
#define ZUV_MISCREC_TYPE_HINTED 2

// Entry points. The operations and the checksums answer ZUV_DEVICE_OK for success;
// SelectDevice, setup_framework and setup_prog_dll answer a boolean (Results.h). Buffers are
// the program's temporary device buffer, valid for the call only. Texts are copied by the callee.
typedef int32_t (*DeviceReadDeviceFn)(int32_t start, int32_t end, uint8_t* buffer);
typedef int32_t (*DeviceProgramDeviceFn)(int32_t start, int32_t end, uint8_t* buffer);
typedef int32_t (*DeviceEraseDeviceFn)(int32_t start, int32_t end);
typedef int32_t (*DeviceVerifyDeviceFn)(int32_t start, int32_t end, uint8_t* buffer);
typedef int32_t (*DeviceBlankCheckDeviceFn)(int32_t start, int32_t end);
typedef int32_t (*DeviceChecksumDeviceFn)(int32_t start, int32_t end, int32_t* checksum);
typedef int32_t (*DeviceGetLastChecksumFn)(int32_t start, int32_t end, int32_t* checksum);
typedef int32_t (*DeviceGetBufferChecksumFn)(int32_t start, int32_t end, int32_t* checksum,
                                             uint8_t* buffer);
typedef int32_t (*DeviceGetDeviceWordSizeFn)(void);
typedef int32_t (*DeviceGetDeviceSizeFn)(void);
typedef int32_t (*DeviceGetEraseValueFn)(void);
// Looked up and kept, never called: GetDeviceAlias, get_error, MiscRead, MiscWrite.
typedef void (*DeviceUncalledFn)(void);
typedef void (*DeviceResetDeviceRecordPtrFn)(void);
typedef const DevRec* (*DeviceGetNextDeviceFn)(void);
typedef int32_t (*DeviceSelectDeviceFn)(const char* name, const char* manufacturer,
                                        const char* package, int32_t pinCount, int32_t wordBits);
typedef int32_t (*DeviceFrameworkVersionFn)(void);
typedef int32_t (*DeviceSetupFrameworkFn)(struct FrameworkStruct* framework);
typedef int32_t (*DeviceSetupProgDllFn)(const char* programmerPath);
typedef const MiscFunctRecord* (*DeviceGetNextMiscFunctFn)(void);
typedef void (*DeviceResetMiscFunctFn)(void);
typedef int32_t (*DeviceMiscFunctDispatchFn)(int32_t functionId);
// The aux menu as a string list: captions in order, ended by a null pointer; the library keeps
// owning it. Lines are numbered from 1 for AuxDispatch.
typedef const char* const* (*DeviceGetAuxMenuFn)(void);
typedef int32_t (*DeviceAuxDispatchFn)(int32_t line);
typedef int32_t (*DeviceGetDllVersionFn)(void);

// Prototypes for a device library, which defines ZUV_DEVICE_LIBRARY before including this.
#ifdef ZUV_DEVICE_LIBRARY
ZUV_EXPORT int32_t setup_prog_dll(const char* programmerPath);
ZUV_EXPORT int32_t get_dll_version(void);
ZUV_EXPORT int32_t framework_version(void);
ZUV_EXPORT int32_t setup_framework(struct FrameworkStruct* framework);
ZUV_EXPORT int32_t SelectDevice(const char* name, const char* manufacturer, const char* package,
                                int32_t pinCount, int32_t wordBits);
ZUV_EXPORT const DevRec* GetNextDevice(void);
ZUV_EXPORT void ResetDeviceRecordPtr(void);
ZUV_EXPORT const MiscFunctRecord* GetNextMiscFunct(void);
ZUV_EXPORT void ResetMiscFunct(void);
ZUV_EXPORT int32_t GetDeviceSize(void);
ZUV_EXPORT int32_t GetDeviceWordSize(void);
ZUV_EXPORT int32_t MiscFunctDispatch(int32_t functionId);
ZUV_EXPORT int32_t GetEraseValue(void);
ZUV_EXPORT int32_t GetBufferChecksum(int32_t start, int32_t end, int32_t* checksum,
                                     uint8_t* buffer);
ZUV_EXPORT int32_t GetLastChecksum(int32_t start, int32_t end, int32_t* checksum);
ZUV_EXPORT int32_t ChecksumDevice(int32_t start, int32_t end, int32_t* checksum);
ZUV_EXPORT int32_t BlankCheckDevice(int32_t start, int32_t end);
ZUV_EXPORT int32_t VerifyDevice(int32_t start, int32_t end, uint8_t* buffer);
ZUV_EXPORT int32_t ProgramDevice(int32_t start, int32_t end, uint8_t* buffer);
ZUV_EXPORT int32_t ReadDevice(int32_t start, int32_t end, uint8_t* buffer);
#endif

#ifdef __cplusplus
} // extern "C"

static_assert(sizeof(DevRec) == 256);
static_assert(offsetof(DevRec, RecType) == 0);
static_assert(offsetof(DevRec, DeviceName) == 4);
static_assert(offsetof(DevRec, Manufacturer) == 68);
static_assert(offsetof(DevRec, DeviceType) == 132);
static_assert(offsetof(DevRec, WordBits) == 148);
static_assert(offsetof(DevRec, DeviceSize) == 152);
static_assert(offsetof(DevRec, Package) == 156);
static_assert(offsetof(DevRec, PinCount) == 172);
static_assert(offsetof(DevRec, ExpectedID) == 176);
static_assert(offsetof(DevRec, Alias) == 184);
static_assert(offsetof(DevRec, ProgrammerMask) == 248);
static_assert(offsetof(DevRec, Spare) == 252);

static_assert(sizeof(MiscFunctRecord) == 220);
static_assert(offsetof(MiscFunctRecord, RecType) == 0);
static_assert(offsetof(MiscFunctRecord, FunctionName) == 4);
static_assert(offsetof(MiscFunctRecord, GlyphName) == 68);
static_assert(offsetof(MiscFunctRecord, NumGlyphs) == 84);
static_assert(offsetof(MiscFunctRecord, FunctionID) == 88);
static_assert(offsetof(MiscFunctRecord, FunctionHint) == 92);
#endif

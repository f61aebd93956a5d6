#pragma once
// The framework structure: the versioned table of callbacks that the program hands to every
// library it loads (programmer drivers, device libraries, file-type libraries).
//
// Layout on this platform: two 32-bit words (version, size), then pointer-wide slots. The
// table was first laid out with 4-byte slots; a slot given there at byte offset o (o >= 8) is
// slot number (o - 8) / 4 here and sits at byte 8 + 8 * slot. Every version ends with a zero
// slot. A library reads a callback only through the slot numbers of the version it asked for:
// the same callback sits in different slots in different versions.
#include <cstddef>
#include <cstdint>

extern "C" {

// Texts are zero-terminated 8-bit strings that the callee copies. A bool travels in a 32-bit
// position of which only the low 8 bits count. A caller id is pointer-sized.
typedef void (*LogMessageFn)(const char* text, int32_t level);
typedef void (*PutDeviceWordFn)(int32_t deviceAddress, uint64_t value);
typedef uint64_t (*GetDeviceWordFn)(int32_t deviceAddress);
typedef void (*PutBufferByteFn)(int32_t bufferAddress, int32_t value);
typedef uint8_t (*GetBufferByteFn)(int32_t bufferAddress);
typedef void (*PushStatusFn)(const char* text, const void* callerId);
typedef void (*PopStatusFn)(const void* callerId);
typedef void (*SetSplitsFn)(int32_t sets, int32_t splits);

typedef void (*PutGlobalStringFn)(const char* section, const char* key, const char* value);
// The program's static buffer, valid until the next call; null when there is no value.
typedef const char* (*GetGlobalStringFn)(const char* section, const char* key);
typedef void (*PutGlobalBooleanFn)(const char* section, const char* key, int32_t value);
typedef int32_t (*GetGlobalBooleanFn)(const char* section, const char* key);
typedef void (*PutGlobalIntegerFn)(const char* section, const char* key, int32_t value);
typedef int32_t (*GetGlobalIntegerFn)(const char* section, const char* key);
typedef void (*PutGlobalDoubleFn)(const char* section, const char* key, double value);
typedef double (*GetGlobalDoubleFn)(const char* section, const char* key);

typedef void (*PutGlobalGroupStringFn)(const char* group, const char* section, const char* key,
                                       const char* value);
// The program's second static buffer, valid until the next call; never null.
typedef const char* (*GetGlobalGroupStringFn)(const char* group, const char* section,
                                              const char* key);
typedef void (*PutGlobalGroupBooleanFn)(const char* group, const char* section, const char* key,
                                        int32_t value);
typedef int32_t (*GetGlobalGroupBooleanFn)(const char* group, const char* section, const char* key);
typedef void (*PutGlobalGroupIntegerFn)(const char* group, const char* section, const char* key,
                                        int32_t value);
typedef int32_t (*GetGlobalGroupIntegerFn)(const char* group, const char* section, const char* key);
typedef void (*PutGlobalGroupDoubleFn)(const char* group, const char* section, const char* key,
                                       double value);
typedef double (*GetGlobalGroupDoubleFn)(const char* group, const char* section, const char* key);

typedef int32_t (*ReservedStubFn)(void);
typedef void (*ReservedNoopFn)(void);

// What a slot holds before it is cast to its callback type.
typedef void (*FrameworkSlotFn)(void);

#define ZUV_FRAMEWORK_SLOT_COUNT 25

typedef struct FrameworkStruct {
    int32_t version;
    int32_t size; // bytes of this version's layout, FrameworkSize(version)
    FrameworkSlotFn slot[ZUV_FRAMEWORK_SLOT_COUNT];
} FrameworkStruct;

} // extern "C"

static_assert(offsetof(FrameworkStruct, version) == 0);
static_assert(offsetof(FrameworkStruct, size) == 4);
static_assert(offsetof(FrameworkStruct, slot) == 8);
static_assert(sizeof(FrameworkSlotFn) == 8);
static_assert(sizeof(FrameworkStruct) == 8 + 8 * ZUV_FRAMEWORK_SLOT_COUNT);

namespace zuv {

inline constexpr int32_t FrameworkMinVersion = 1;
inline constexpr int32_t FrameworkMaxVersion = 6;

// Slot numbers of each version. EndMarker is the closing zero slot; Zero marks a slot that the
// version leaves empty.
namespace fwslot::v1 {
inline constexpr int LogMessage = 0;
inline constexpr int PutDeviceWord = 1;
inline constexpr int GetDeviceWord = 2;
inline constexpr int EndMarker = 3;
} // namespace fwslot::v1

namespace fwslot::v2 {
inline constexpr int LogMessage = 0;
inline constexpr int PutDeviceWord = 1;
inline constexpr int GetDeviceWord = 2;
inline constexpr int ReservedStub = 3;
inline constexpr int EndMarker = 4;
} // namespace fwslot::v2

namespace fwslot::v3 {
inline constexpr int LogMessage = 0;
inline constexpr int PutDeviceWord = 1;
inline constexpr int GetDeviceWord = 2;
inline constexpr int PutBufferByte = 3;
inline constexpr int GetBufferByte = 4;
inline constexpr int PutGlobalString = 5;
inline constexpr int GetGlobalString = 6;
inline constexpr int Zero = 7;
inline constexpr int EndMarker = 8;
} // namespace fwslot::v3

namespace fwslot::v4 {
inline constexpr int LogMessage = 0;
inline constexpr int PutDeviceWord = 1;
inline constexpr int GetDeviceWord = 2;
inline constexpr int PutBufferByte = 3;
inline constexpr int GetBufferByte = 4;
inline constexpr int PutGlobalString = 5;
inline constexpr int GetGlobalString = 6;
inline constexpr int Zero = 7;
inline constexpr int ReservedNoop1 = 8;
inline constexpr int ReservedNoop2 = 9;
inline constexpr int EndMarker = 10;
} // namespace fwslot::v4

namespace fwslot::v5 {
inline constexpr int LogMessage = 0;
inline constexpr int PutDeviceWord = 1;
inline constexpr int GetDeviceWord = 2;
inline constexpr int PutBufferByte = 3;
inline constexpr int GetBufferByte = 4;
inline constexpr int SetSplits = 5;
inline constexpr int ReservedNoop1 = 6;
inline constexpr int ReservedNoop2 = 7;
inline constexpr int PutGlobalString = 8;
inline constexpr int GetGlobalString = 9;
inline constexpr int PutGlobalBoolean = 10;
inline constexpr int GetGlobalBoolean = 11;
inline constexpr int PutGlobalInteger = 12;
inline constexpr int GetGlobalInteger = 13;
inline constexpr int PutGlobalDouble = 14;
inline constexpr int GetGlobalDouble = 15;
inline constexpr int PutGlobalGroupString = 16;
inline constexpr int GetGlobalGroupString = 17;
inline constexpr int PutGlobalGroupBoolean = 18;
inline constexpr int GetGlobalGroupBoolean = 19;
inline constexpr int PutGlobalGroupInteger = 20;
inline constexpr int GetGlobalGroupInteger = 21;
inline constexpr int PutGlobalGroupDouble = 22;
inline constexpr int GetGlobalGroupDouble = 23;
inline constexpr int EndMarker = 24;
} // namespace fwslot::v5

namespace fwslot::v6 {
inline constexpr int LogMessage = 0;
inline constexpr int PutDeviceWord = 1;
inline constexpr int GetDeviceWord = 2;
inline constexpr int PutBufferByte = 3;
inline constexpr int GetBufferByte = 4;
inline constexpr int SetSplits = 5;
inline constexpr int PutGlobalString = 6;
inline constexpr int GetGlobalString = 7;
inline constexpr int PutGlobalBoolean = 8;
inline constexpr int GetGlobalBoolean = 9;
inline constexpr int PutGlobalInteger = 10;
inline constexpr int GetGlobalInteger = 11;
inline constexpr int PutGlobalDouble = 12;
inline constexpr int GetGlobalDouble = 13;
inline constexpr int PutGlobalGroupString = 14;
inline constexpr int GetGlobalGroupString = 15;
inline constexpr int PutGlobalGroupBoolean = 16;
inline constexpr int GetGlobalGroupBoolean = 17;
inline constexpr int PutGlobalGroupInteger = 18;
inline constexpr int GetGlobalGroupInteger = 19;
inline constexpr int PutGlobalGroupDouble = 20;
inline constexpr int GetGlobalGroupDouble = 21;
inline constexpr int PushStatus = 22;
inline constexpr int PopStatus = 23;
inline constexpr int EndMarker = 24;
} // namespace fwslot::v6

// The closing zero slot of a version; -1 for a version outside 1..6.
constexpr int FrameworkEndMarkerSlot(int32_t version) {
    switch (version) {
    case 1:
        return fwslot::v1::EndMarker;
    case 2:
        return fwslot::v2::EndMarker;
    case 3:
        return fwslot::v3::EndMarker;
    case 4:
        return fwslot::v4::EndMarker;
    case 5:
        return fwslot::v5::EndMarker;
    case 6:
        return fwslot::v6::EndMarker;
    default:
        return -1;
    }
}

constexpr int32_t FrameworkSlotOffset(int slot) {
    return 8 + 8 * slot;
}

// The value of the size field of a version: its bytes up to and including the closing slot;
// 0 for a version outside 1..6.
constexpr int32_t FrameworkSize(int32_t version) {
    const int end = FrameworkEndMarkerSlot(version);
    return end < 0 ? 0 : FrameworkSlotOffset(end + 1);
}

static_assert(FrameworkSize(1) == 40 && FrameworkSize(2) == 48 && FrameworkSize(3) == 80 &&
              FrameworkSize(4) == 96 && FrameworkSize(5) == 208 && FrameworkSize(6) == 208);
static_assert(FrameworkSize(6) == sizeof(FrameworkStruct));

// Reads slot number `slot` as a callback of type Fn; null when the slot is empty.
template <class Fn> Fn FrameworkSlot(const FrameworkStruct& fs, int slot) {
    return reinterpret_cast<Fn>(fs.slot[slot]);
}

} // namespace zuv

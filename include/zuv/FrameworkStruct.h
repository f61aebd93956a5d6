#pragma once
// The framework structure: the versioned table of callbacks that the program hands to every
// library it loads (programmer drivers, device libraries, file-type libraries).
//
// Layout on this platform: two 32-bit words (version, size), then pointer-wide slots. The
// table was first laid out with 4-byte slots; a slot given there at byte offset o (o >= 8) is
// slot number (o - 8) / 4 here and sits at byte 8 + 8 * slot. Every version ends with a zero
// slot. The same callback sits in different slots in different versions, so a library finds a
// callback only through the layout of the version it asked for (FrameworkCallbackOf).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "zuv/Results.h"

extern "C" {

// Texts are zero-terminated 8-bit strings that the callee copies. A bool travels as the
// boolean of Results.h. A caller id is pointer-sized.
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

// What a slot holds. None marks a slot that stays zero, the closing one included.
enum class FrameworkCallback : uint8_t {
    None,
    LogMessage,
    PutDeviceWord,
    GetDeviceWord,
    PutBufferByte,
    GetBufferByte,
    SetSplits,
    PutGlobalString,
    GetGlobalString,
    PutGlobalBoolean,
    GetGlobalBoolean,
    PutGlobalInteger,
    GetGlobalInteger,
    PutGlobalDouble,
    GetGlobalDouble,
    PutGlobalGroupString,
    GetGlobalGroupString,
    PutGlobalGroupBoolean,
    GetGlobalGroupBoolean,
    PutGlobalGroupInteger,
    GetGlobalGroupInteger,
    PutGlobalGroupDouble,
    GetGlobalGroupDouble,
    PushStatus,
    PopStatus,
    ReservedStub,
    ReservedNoop,
};

// The slots of one version in order, up to and including its closing zero slot.
struct FrameworkLayout {
    int32_t slotCount = 0;
    FrameworkCallback slot[ZUV_FRAMEWORK_SLOT_COUNT] = {};
};

// The one statement of every version's layout: the program builds from it, libraries and tests
// find their slots through it.
namespace layout {
using enum FrameworkCallback;

constexpr FrameworkLayout Layout(std::initializer_list<FrameworkCallback> callbacks) {
    FrameworkLayout layout;
    for (FrameworkCallback callback : callbacks)
        layout.slot[layout.slotCount++] = callback;
    return layout;
}

inline constexpr FrameworkLayout Versions[] = {
    Layout({LogMessage, PutDeviceWord, GetDeviceWord, None}),
    Layout({LogMessage, PutDeviceWord, GetDeviceWord, ReservedStub, None}),
    Layout({LogMessage, PutDeviceWord, GetDeviceWord, PutBufferByte, GetBufferByte, PutGlobalString,
            GetGlobalString, None, None}),
    Layout({LogMessage, PutDeviceWord, GetDeviceWord, PutBufferByte, GetBufferByte, PutGlobalString,
            GetGlobalString, None, ReservedNoop, ReservedNoop, None}),
    Layout({LogMessage,
            PutDeviceWord,
            GetDeviceWord,
            PutBufferByte,
            GetBufferByte,
            SetSplits,
            ReservedNoop,
            ReservedNoop,
            PutGlobalString,
            GetGlobalString,
            PutGlobalBoolean,
            GetGlobalBoolean,
            PutGlobalInteger,
            GetGlobalInteger,
            PutGlobalDouble,
            GetGlobalDouble,
            PutGlobalGroupString,
            GetGlobalGroupString,
            PutGlobalGroupBoolean,
            GetGlobalGroupBoolean,
            PutGlobalGroupInteger,
            GetGlobalGroupInteger,
            PutGlobalGroupDouble,
            GetGlobalGroupDouble,
            None}),
    Layout({LogMessage,
            PutDeviceWord,
            GetDeviceWord,
            PutBufferByte,
            GetBufferByte,
            SetSplits,
            PutGlobalString,
            GetGlobalString,
            PutGlobalBoolean,
            GetGlobalBoolean,
            PutGlobalInteger,
            GetGlobalInteger,
            PutGlobalDouble,
            GetGlobalDouble,
            PutGlobalGroupString,
            GetGlobalGroupString,
            PutGlobalGroupBoolean,
            GetGlobalGroupBoolean,
            PutGlobalGroupInteger,
            GetGlobalGroupInteger,
            PutGlobalGroupDouble,
            GetGlobalGroupDouble,
            PushStatus,
            PopStatus,
            None}),
};
static_assert(std::size(Versions) == FrameworkMaxVersion - FrameworkMinVersion + 1);
static_assert(
    [] {
        for (const FrameworkLayout& version : Versions)
            if (version.slot[version.slotCount - 1] != None)
                return false;
        return true;
    }(),
    "every version ends with a zero slot");
} // namespace layout

constexpr bool IsFrameworkVersion(int32_t version) {
    return version >= FrameworkMinVersion && version <= FrameworkMaxVersion;
}

// The layout of a version of 1..6.
constexpr const FrameworkLayout& FrameworkLayoutOf(int32_t version) {
    return layout::Versions[version - FrameworkMinVersion];
}

// The slot number of a callback in a version; -1 when the version does not carry it.
constexpr int FrameworkSlotOf(int32_t version, FrameworkCallback callback) {
    if (!IsFrameworkVersion(version) || callback == FrameworkCallback::None)
        return -1;
    const FrameworkLayout& layout = FrameworkLayoutOf(version);
    for (int slot = 0; slot < layout.slotCount; ++slot)
        if (layout.slot[slot] == callback)
            return slot;
    return -1;
}

// The closing zero slot of a version; -1 for a version outside 1..6.
constexpr int FrameworkEndMarkerSlot(int32_t version) {
    return IsFrameworkVersion(version) ? FrameworkLayoutOf(version).slotCount - 1 : -1;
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

// Reads the callback from a structure laid out as `version`, as type Fn; null when the version
// has no slot for it or the slot is empty.
template <class Fn>
Fn FrameworkCallbackOf(const FrameworkStruct& fs, int32_t version, FrameworkCallback callback) {
    const int slot = FrameworkSlotOf(version, callback);
    return slot < 0 ? nullptr : reinterpret_cast<Fn>(fs.slot[slot]);
}

} // namespace zuv

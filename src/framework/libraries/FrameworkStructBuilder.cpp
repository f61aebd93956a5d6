/*
 * Builds the callback table handed to a library. The requested version is checked first, and a
 * version newer than FrameworkMaxVersion but within 64 is lowered to it. A zeroed structure then
 * gets that version, its size, and one function pointer per slot in the order of the version's
 * layout table. CallbackFunction maps each table entry to the program's extern "C" callback, so
 * the layout alone decides which function sits in which slot.
 */
#include "framework/libraries/FrameworkStructBuilder.h"

#include <string>

#include "framework/libraries/FrameworkCallbacks.h"
#include "framework/log/TLog.h"

namespace zuv {

namespace {

// Requests above this are refused, not lowered: 65 gives null, while anything from
// FrameworkMaxVersion + 1 to 64 is served at FrameworkMaxVersion.
constexpr int32_t HighestAcceptedVersion = 64;

// Each callback has its own signature, so the slot keeps only the address under the common slot
// type; a library must convert a slot back to that callback's own type before calling it.
template <class Fn> FrameworkSlotFn Slot(Fn callback) {
    return reinterpret_cast<FrameworkSlotFn>(callback);
}

// The program's function for each callback of the layout table.
FrameworkSlotFn CallbackFunction(FrameworkCallback callback) {
    using enum FrameworkCallback;
    switch (callback) {
    case None:
        return nullptr;
    case LogMessage:
        return Slot(log_message);
    case PutDeviceWord:
        return Slot(put_device_word);
    case GetDeviceWord:
        return Slot(get_device_word);
    case PutBufferByte:
        return Slot(put_buffer_byte);
    case GetBufferByte:
        return Slot(get_buffer_byte);
    case SetSplits:
        return Slot(set_splits);
    case PutGlobalString:
        return Slot(put_global_string);
    case GetGlobalString:
        return Slot(get_global_string);
    case PutGlobalBoolean:
        return Slot(put_global_boolean);
    case GetGlobalBoolean:
        return Slot(get_global_boolean);
    case PutGlobalInteger:
        return Slot(put_global_integer);
    case GetGlobalInteger:
        return Slot(get_global_integer);
    case PutGlobalDouble:
        return Slot(put_global_double);
    case GetGlobalDouble:
        return Slot(get_global_double);
    case PutGlobalGroupString:
        return Slot(put_globalgroup_string);
    case GetGlobalGroupString:
        return Slot(get_globalgroup_string);
    case PutGlobalGroupBoolean:
        return Slot(put_globalgroup_boolean);
    case GetGlobalGroupBoolean:
        return Slot(get_globalgroup_boolean);
    case PutGlobalGroupInteger:
        return Slot(put_globalgroup_integer);
    case GetGlobalGroupInteger:
        return Slot(get_globalgroup_integer);
    case PutGlobalGroupDouble:
        return Slot(put_globalgroup_double);
    case GetGlobalGroupDouble:
        return Slot(get_globalgroup_double);
    case PushStatus:
        return Slot(push_status);
    case PopStatus:
        return Slot(pop_status);
    case ReservedStub:
        return Slot(reserved_stub);
    case ReservedNoop:
        return Slot(reserved_noop);
    }
    // Reached only for a value outside the enum's named cases, which then leaves its slot empty,
    // as None does.
    return nullptr;
}

} // namespace

FrameworkStructPtr BuildFrameworkStruct(int32_t version) {
    // Both the refusal and the lowering are logged at LogVerbose, not LogWarning.
    if (version < FrameworkMinVersion || version > HighestAcceptedVersion) {
        AddLogLine("Error: Framework Structure possibly corrupted.  ", LogVerbose);
        return nullptr;
    }
    if (version > FrameworkMaxVersion) {
        AddLogLine("Warning: Framework Structure version #" + std::to_string(version) +
                       " not supported. ",
                   LogVerbose);
        AddLogLine("Passing framework structure version #" + std::to_string(FrameworkMaxVersion) +
                       " instead.",
                   LogVerbose);
        version = FrameworkMaxVersion;
    }
    // Value-initialised: every slot that the version leaves empty, and its closing slot, is 0.
    auto fs = std::make_unique<FrameworkStruct>();
    fs->version = version;
    // The size is taken from the version actually served, so a lowered request reports that
    // version's size.
    fs->size = FrameworkSize(version);
    const FrameworkLayout& layout = FrameworkLayoutOf(version);
    for (int slot = 0; slot < layout.slotCount; ++slot)
        fs->slot[slot] = CallbackFunction(layout.slot[slot]);
    return fs;
}

} // namespace zuv

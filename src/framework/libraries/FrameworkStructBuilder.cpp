#include "framework/libraries/FrameworkStructBuilder.h"

#include <string>

#include "framework/libraries/FrameworkCallbacks.h"
#include "framework/log/TLog.h"

namespace zuv {

namespace {

constexpr int32_t HighestAcceptedVersion = 64;
constexpr int32_t BuilderLogLevel = 3;

template <class Fn> void Put(FrameworkStruct& fs, int slot, Fn callback) {
    fs.slot[slot] = reinterpret_cast<FrameworkSlotFn>(callback);
}

// The settings callbacks stand in this order from slot `slot` on in versions 5 and 6.
void PutSettings(FrameworkStruct& fs, int slot) {
    Put(fs, slot++, put_global_string);
    Put(fs, slot++, get_global_string);
    Put(fs, slot++, put_global_boolean);
    Put(fs, slot++, get_global_boolean);
    Put(fs, slot++, put_global_integer);
    Put(fs, slot++, get_global_integer);
    Put(fs, slot++, put_global_double);
    Put(fs, slot++, get_global_double);
    Put(fs, slot++, put_globalgroup_string);
    Put(fs, slot++, get_globalgroup_string);
    Put(fs, slot++, put_globalgroup_boolean);
    Put(fs, slot++, get_globalgroup_boolean);
    Put(fs, slot++, put_globalgroup_integer);
    Put(fs, slot++, get_globalgroup_integer);
    Put(fs, slot++, put_globalgroup_double);
    Put(fs, slot++, get_globalgroup_double);
}

// Every version begins with the log and the device-word callbacks in slots 0 to 2.
void PutDeviceWords(FrameworkStruct& fs) {
    Put(fs, fwslot::v1::LogMessage, log_message);
    Put(fs, fwslot::v1::PutDeviceWord, put_device_word);
    Put(fs, fwslot::v1::GetDeviceWord, get_device_word);
}

// Versions 3 to 6 follow with the buffer-byte callbacks in slots 3 and 4.
void PutBufferBytes(FrameworkStruct& fs) {
    Put(fs, fwslot::v3::PutBufferByte, put_buffer_byte);
    Put(fs, fwslot::v3::GetBufferByte, get_buffer_byte);
}

void PutSlots(FrameworkStruct& fs, int32_t version) {
    PutDeviceWords(fs);
    switch (version) {
    case 1:
        break;
    case 2:
        Put(fs, fwslot::v2::ReservedStub, reserved_stub);
        break;
    case 3:
    case 4:
        PutBufferBytes(fs);
        Put(fs, fwslot::v3::PutGlobalString, put_global_string);
        Put(fs, fwslot::v3::GetGlobalString, get_global_string);
        if (version == 4) {
            Put(fs, fwslot::v4::ReservedNoop1, reserved_noop);
            Put(fs, fwslot::v4::ReservedNoop2, reserved_noop);
        }
        break;
    case 5:
        PutBufferBytes(fs);
        Put(fs, fwslot::v5::SetSplits, set_splits);
        Put(fs, fwslot::v5::ReservedNoop1, reserved_noop);
        Put(fs, fwslot::v5::ReservedNoop2, reserved_noop);
        PutSettings(fs, fwslot::v5::PutGlobalString);
        break;
    default:
        PutBufferBytes(fs);
        Put(fs, fwslot::v6::SetSplits, set_splits);
        PutSettings(fs, fwslot::v6::PutGlobalString);
        Put(fs, fwslot::v6::PushStatus, push_status);
        Put(fs, fwslot::v6::PopStatus, pop_status);
        break;
    }
}

} // namespace

FrameworkStructPtr BuildFrameworkStruct(int32_t version) {
    if (version < FrameworkMinVersion || version > HighestAcceptedVersion) {
        AddLogLine("Error: Framework Structure possibly corrupted.  ", BuilderLogLevel);
        return nullptr;
    }
    if (version > FrameworkMaxVersion) {
        AddLogLine("Warning: Framework Structure version #" + std::to_string(version) +
                       " not supported. ",
                   BuilderLogLevel);
        AddLogLine("Passing framework structure version #" + std::to_string(FrameworkMaxVersion) +
                       " instead.",
                   BuilderLogLevel);
        version = FrameworkMaxVersion;
    }
    // Value-initialised: every slot that the version leaves empty, and its closing slot, is 0.
    auto fs = std::make_unique<FrameworkStruct>();
    fs->version = version;
    fs->size = FrameworkSize(version);
    PutSlots(*fs, version);
    return fs;
}

} // namespace zuv

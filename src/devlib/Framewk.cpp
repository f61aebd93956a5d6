#include "Framewk.h"

#include <cstring>

#include "Guard.h"
#include "zuv/DeviceLibrary.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::devlib {

namespace {

namespace slot = zuv::fwslot::v5;

constexpr int32_t kVersion = 5;
constexpr size_t kCopySize = FrameworkSize(kVersion);
// Texts handed to the main program are cut to what its 256-byte buffers held.
constexpr size_t kMaxText = 255;

// Zero until a structure has been accepted; the slots past version 5's layout stay zero.
FrameworkStruct Copy{};

template <class Fn> Fn Slot(int number) {
    return FrameworkSlot<Fn>(Copy, number);
}

std::string Cut(const std::string& text) {
    return text.substr(0, kMaxText);
}

void ReportNullSlot(const char* slot) {
    FrameworkLog(std::string("FRAMEWK - ") + slot + " pointer is null", LogSevere);
}

} // namespace

void FrameworkLog(const std::string& text, int32_t level) {
    if (auto log = Slot<LogMessageFn>(slot::LogMessage))
        log(Cut(text).c_str(), level);
}

void FrameworkSetSplits(int32_t sets, int32_t splits) {
    if (auto setSplits = Slot<SetSplitsFn>(slot::SetSplits))
        setSplits(sets, splits);
    else
        ReportNullSlot("set_splits");
}

void FrameworkPutBoolean(const std::string& group, const std::string& section,
                         const std::string& key, bool value) {
    const uint8_t low = value ? 1 : 0;
    if (group.empty()) {
        if (auto put = Slot<PutGlobalBooleanFn>(slot::PutGlobalBoolean))
            put(Cut(section).c_str(), Cut(key).c_str(), low);
        else
            ReportNullSlot("put_global_boolean");
    } else if (auto put = Slot<PutGlobalGroupBooleanFn>(slot::PutGlobalGroupBoolean)) {
        put(Cut(group).c_str(), Cut(section).c_str(), Cut(key).c_str(), low);
    } else {
        ReportNullSlot("put_globalgroup_boolean");
    }
}

bool FrameworkGetBoolean(const std::string& group, const std::string& section,
                         const std::string& key) {
    if (group.empty()) {
        if (auto get = Slot<GetGlobalBooleanFn>(slot::GetGlobalBoolean))
            return (get(Cut(section).c_str(), Cut(key).c_str()) & 0xFF) != 0;
        ReportNullSlot("get_global_boolean");
        return false;
    }
    if (auto get = Slot<GetGlobalGroupBooleanFn>(slot::GetGlobalGroupBoolean))
        return (get(Cut(group).c_str(), Cut(section).c_str(), Cut(key).c_str()) & 0xFF) != 0;
    ReportNullSlot("get_globalgroup_boolean");
    return false;
}

} // namespace zuv::devlib

using namespace zuv::devlib;

int32_t framework_version() {
    return kVersion;
}

int32_t setup_framework(FrameworkStruct* framework) {
    return Guarded(0, [&] {
        Copy = FrameworkStruct{};
        if (!framework || framework->version != kVersion)
            return 0;
        std::memcpy(&Copy, framework, kCopySize);
        const bool whole = framework->size == static_cast<int32_t>(kCopySize) &&
                           Copy.slot[slot::EndMarker] == nullptr;
        return whole ? 1 : 0;
    });
}

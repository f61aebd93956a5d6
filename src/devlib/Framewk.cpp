#include "devlib/Framewk.h"

#include <cstring>

#include "zuv/DeviceLibrary.h"
#include "zuv/FrameworkStruct.h"
#include "zuv/Guard.h"
#include "zuv/Results.h"

namespace zuv::devlib {

namespace {

using enum FrameworkCallback;

constexpr int32_t kVersion = 5;
constexpr size_t kCopySize = FrameworkSize(kVersion);
// Texts handed to the main program are cut to what its 256-byte buffers held.
constexpr size_t kMaxText = 255;

// Zero until a structure has been accepted; the slots past version 5's layout stay zero.
FrameworkStruct Copy{};

template <class Fn> Fn Slot(FrameworkCallback callback) {
    return FrameworkCallbackOf<Fn>(Copy, kVersion, callback);
}

std::string Cut(const std::string& text) {
    return text.substr(0, kMaxText);
}

void ReportNullSlot(const char* slot) {
    FrameworkLog(std::string("FRAMEWK - ") + slot + " pointer is null", LogSevere);
}

} // namespace

void FrameworkLog(const std::string& text, int32_t level) {
    if (auto log = Slot<LogMessageFn>(LogMessage))
        log(Cut(text).c_str(), level);
}

void FrameworkSetSplits(int32_t sets, int32_t splits) {
    if (auto setSplits = Slot<SetSplitsFn>(SetSplits))
        setSplits(sets, splits);
    else
        ReportNullSlot("set_splits");
}

void FrameworkPutBoolean(const std::string& group, const std::string& section,
                         const std::string& key, bool value) {
    const int32_t flag = BoolResult(value);
    if (group.empty()) {
        if (auto put = Slot<PutGlobalBooleanFn>(PutGlobalBoolean))
            put(Cut(section).c_str(), Cut(key).c_str(), flag);
        else
            ReportNullSlot("put_global_boolean");
    } else if (auto put = Slot<PutGlobalGroupBooleanFn>(PutGlobalGroupBoolean)) {
        put(Cut(group).c_str(), Cut(section).c_str(), Cut(key).c_str(), flag);
    } else {
        ReportNullSlot("put_globalgroup_boolean");
    }
}

bool FrameworkGetBoolean(const std::string& group, const std::string& section,
                         const std::string& key) {
    if (group.empty()) {
        if (auto get = Slot<GetGlobalBooleanFn>(GetGlobalBoolean))
            return IsTrue(get(Cut(section).c_str(), Cut(key).c_str()));
        ReportNullSlot("get_global_boolean");
        return false;
    }
    if (auto get = Slot<GetGlobalGroupBooleanFn>(GetGlobalGroupBoolean))
        return IsTrue(get(Cut(group).c_str(), Cut(section).c_str(), Cut(key).c_str()));
    ReportNullSlot("get_globalgroup_boolean");
    return false;
}

bool FrameworkGetBoolean(const SettingName& setting) {
    return FrameworkGetBoolean("", setting.Section, setting.Key);
}

void FrameworkPutHiddenBoolean(const SettingName& setting, bool value) {
    FrameworkPutBoolean(setting::HiddenGroup, setting.Section, setting.Key, value);
}

} // namespace zuv::devlib

using namespace zuv::devlib;

int32_t framework_version() {
    return kVersion;
}

int32_t setup_framework(FrameworkStruct* framework) {
    return zuv::Guarded(ZUV_FALSE, [&] {
        Copy = FrameworkStruct{};
        if (!framework || framework->version != kVersion)
            return ZUV_FALSE;
        std::memcpy(&Copy, framework, kCopySize);
        const bool whole = framework->size == static_cast<int32_t>(kCopySize) &&
                           Copy.slot[zuv::FrameworkEndMarkerSlot(kVersion)] == nullptr;
        return zuv::BoolResult(whole);
    });
}

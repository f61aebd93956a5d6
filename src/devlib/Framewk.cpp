/*
 * Keeps a copy of the main program's framework structure, taken by setup_framework, and calls its
 * callbacks through Slot at version 5's layout. Until a structure is copied every slot is null.
 * Then logging is dropped silently, and the other calls log the null slot and give false or do
 * nothing. Section, key and log texts are cut to kMaxText characters before they are handed over.
 */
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
// The caller's declared size does not change how many bytes are taken.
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

bool FrameworkGetBoolean(const SettingName& setting) {
    if (auto get = Slot<GetGlobalBooleanFn>(GetGlobalBoolean))
        return IsTrue(get(Cut(setting.Section).c_str(), Cut(setting.Key).c_str()));
    ReportNullSlot("get_global_boolean");
    return false;
}

void FrameworkPutHiddenBoolean(const SettingName& setting, bool value) {
    if (auto put = Slot<PutGlobalGroupBooleanFn>(PutGlobalGroupBoolean))
        put(setting::HiddenGroup, Cut(setting.Section).c_str(), Cut(setting.Key).c_str(),
            BoolResult(value));
    else
        ReportNullSlot("put_globalgroup_boolean");
}

} // namespace zuv::devlib

using namespace zuv::devlib;

// setup_framework accepts only a structure carrying this same version.
int32_t framework_version() {
    return kVersion;
}

int32_t setup_framework(FrameworkStruct* framework) {
    return zuv::Guarded(ZUV_FALSE, [&] {
        // Cleared first, so a rejected structure leaves no callbacks from an earlier setup.
        Copy = FrameworkStruct{};
        if (!framework || framework->version != kVersion)
            return ZUV_FALSE;
        std::memcpy(&Copy, framework, kCopySize);
        // A declared size other than kCopySize, or a non-null end marker, gives ZUV_FALSE, though
        // the copied slots stay in use.
        const bool whole = framework->size == static_cast<int32_t>(kCopySize) &&
                           Copy.slot[zuv::FrameworkEndMarkerSlot(kVersion)] == nullptr;
        return zuv::BoolResult(whole);
    });
}

/*
 * Wraps one programmer driver. The constructor loads it, binds the entry points by exact name,
 * requires six of them, then sends the framework structure and the OEM name and reads the
 * programmer mask and the thumbnail; any failure raises EZuvError, and the library_ member unloads
 * as the object unwinds. Every later driver call goes through Call, which routes it through
 * CallLibrary. The programmer name and one device spec are cached, and the aux menu is handled by
 * TAuxMenu over the same library_.
 */
#include "framework/libraries/TProgDLL.h"

#include <cstring>

#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/FrameworkStructBuilder.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/PluginLists.h"
#include "framework/log/TLog.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "zuv/RecordField.h"
#include "zuv/Resource.h"
#include "zuv/Results.h"

namespace zuv {

namespace {

// The longest interface text the driver may write back.
constexpr int32_t InterfaceLength = 254;

bool IsPng(std::span<const uint8_t> bytes) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The picture must be strictly longer than the eight-byte PNG signature, so one holding only
    // the signature is rejected.
    return bytes.size() > sizeof signature &&
           std::memcmp(bytes.data(), signature, sizeof signature) == 0;
}

} // namespace

template <class Fn, class... Args>
auto TProgDLL::Call(const char* entry, Fn fn, Args... args) const {
    return CallLibrary(Source(), entry, [&] { return fn(args...); });
}

// A refusal after the load unloads the library again as the members unwind.
TProgDLL::TProgDLL(const std::string& path, const std::string& oemName) {
    Load(path);
    BindEntries();
    if (!HasRequiredEntries()) {
        const std::string message = "Library " + path + " is not a valid programmer library.";
        AddLogLine(message, LogVerbose);
        throw EZuvError(message);
    }
    // Set only once the entries have been checked, and before SendFrameworkStruct, whose messages
    // take the file name from it.
    libraryPath_ = path;
    SendFrameworkStruct();
    SendOemName(oemName);
    if (DLLFunctions.get_programmer_id)
        programmerMask_ = Call("get_programmer_id", DLLFunctions.get_programmer_id);
    // A missing get_programmer_id, or an answer of 0, leaves the default mask.
    if (programmerMask_ == 0)
        programmerMask_ = ZUV_DEFAULT_PROGRAMMER_MASK;
    LoadThumbnail();
}

void TProgDLL::Load(const std::string& path) {
    // DynamicLibrary is left unloaded when construction raises, so the IsLoaded check below covers
    // that case too.
    try {
        library_ = platform::DynamicLibrary(path);
    } catch (...) {
        // A library whose start-up raises counts as not loaded.
    }
    if (library_.IsLoaded())
        return;
    const std::string message =
        "The Programmer DLL \"" + path +
        "\" did not load. The error code is: " + std::to_string(platform::GetLastError()) + ".";
    if (DebugMode)
        platform::ShowMessageBox(message, "Error", platform::MsgButtons::Ok,
                                 platform::MsgIcon::Error);
    AddLogLine(message, LogVerbose);
    // The message is only logged, and shown in debug mode; the error carries an empty text.
    throw EZuvError("");
}

void TProgDLL::BindEntries() {
    Bind(DLLFunctions.InitP, "init_programmer");
    Bind(DLLFunctions.GetNameP, "get_programmer_name");
    Bind(DLLFunctions.get_programmer_id, "get_programmer_id");
    Bind(setOem_, "set_oem");
    Bind(DLLFunctions.init_device, "init_device");
    Bind(DLLFunctions.ShutdownP, "turn_off_programmer");
    Bind(DLLFunctions.get_error, "get_error");
    Bind(DLLFunctions.set_status_mode, "set_status_mode");
    Bind(DLLFunctions.set_buffer_mode, "set_buffer_mode");
    Bind(DLLFunctions.get_device_id, "get_device_id");
    Bind(DLLFunctions.get_programmer_result, "get_programmer_result");
    Bind(frameworkVersion_, "framework_version");
    Bind(setupFramework_, "setup_framework");
    Bind(getDeviceSpec_, "get_device_spec");
}

bool TProgDLL::HasRequiredEntries() const {
    return DLLFunctions.InitP && DLLFunctions.GetNameP && DLLFunctions.ShutdownP &&
           DLLFunctions.get_error && frameworkVersion_ && setupFramework_;
}

void TProgDLL::SendFrameworkStruct() {
    const int32_t version = Call("framework_version", frameworkVersion_);
    AddLogLine("TProgDLL:" + GetFileName() + " expects framework structure version #" +
                   std::to_string(version),
               LogDebug);
    bool accepted = false;
    // A null structure, for a version BuildFrameworkStruct cannot build, leaves accepted false and
    // raises the same error as a refusal; the structure is released once setup_framework returns.
    if (FrameworkStructPtr framework = BuildFrameworkStruct(version))
        accepted = IsTrue(Call("setup_framework", setupFramework_, framework.get()));
    if (!accepted)
        throw EZuvError("Unable to send framework struct to Library " + GetFileName() + ".");
}

void TProgDLL::SendOemName(const std::string& oemName) {
    // Only an explicit ZUV_FALSE counts as a refusal; a driver without set_oem is not asked.
    if (setOem_ && Call("set_oem", setOem_, oemName.c_str()) == ZUV_FALSE)
        throw EZuvError("Unable to send OEM name to Library " + GetFileName() + ".");
}

void TProgDLL::LoadThumbnail() {
    // The resource is read under CallLibrary with ZUV_RESOURCE_ENTRY as the entry name, so a
    // failure is reported like any driver call.
    const auto picture = CallLibrary(Source(), ZUV_RESOURCE_ENTRY, [&] {
        return library_.Resource(ZUV_THUMBNAIL_RESOURCE_TYPE, ZUV_THUMBNAIL_RESOURCE);
    });
    // A missing or non-PNG picture leaves the thumbnail empty.
    if (picture && IsPng(*picture))
        thumbnail_.assign(picture->begin(), picture->end());
}

std::string TProgDLL::GetProgrammerName() {
    // An empty answer is not cached, so the driver is asked again on the next call.
    if (programmerName_.empty()) {
        char name[ZUV_PROGRAMMER_TEXT_SIZE] = "";
        Call("get_programmer_name", DLLFunctions.GetNameP, name, int32_t{sizeof name});
        programmerName_ = RecordFieldText(name);
    }
    return programmerName_;
}

std::string TProgDLL::InitProgrammer(const std::string& interfaceName) {
    char buffer[ZUV_PROGRAMMER_TEXT_SIZE] = {};
    // The buffer is zero-filled and at most size minus one bytes are copied, so the name stays
    // terminated; the driver is told it may write back up to 254 bytes.
    interfaceName.copy(buffer, sizeof buffer - 1);
    int32_t version = 0;
    if (Call("init_programmer", DLLFunctions.InitP, buffer, InterfaceLength, &version) == ZUV_FALSE)
        return "";
    return RecordFieldText(buffer);
}

void TProgDLL::Shutdown() {
    Call("turn_off_programmer", DLLFunctions.ShutdownP);
}

bool TProgDLL::FillAuxMenu(std::vector<std::string>* menu) {
    if (!menu)
        return false;
    return auxMenu_.Fill(Source(), menu);
}

void TProgDLL::AuxItemClick(int32_t line) {
    auxMenu_.Dispatch(Source(), line);
}

bool TProgDLL::QueryDeviceSpec(const std::string& alias) {
    // The alias is cut to ZUV_DEVICE_ALIAS_MAX bytes and stays terminated by the extra zero byte.
    char buffer[ZUV_DEVICE_ALIAS_MAX + 1] = {};
    alias.copy(buffer, ZUV_DEVICE_ALIAS_MAX);
    // Only one alias is cached. After a valid answer for A, asking A again skips the driver;
    // asking B and getting an invalid answer returns false but keeps A cached; a valid answer for
    // B replaces it.
    if (spec_.valid && alias == spec_.alias)
        return true;
    if (!getDeviceSpec_)
        return false;
    const DeviceSpec* spec = Call("get_device_spec", getDeviceSpec_, buffer);
    if (!spec || spec->SpecValid != ZUV_SPEC_VALID)
        return false;
    spec_.valid = true;
    spec_.alias = alias;
    spec_.algorithmFile = RecordFieldText(spec->AlgorithmFile);
    spec_.socketModule = RecordFieldText(spec->SocketModule);
    spec_.familyModule = RecordFieldText(spec->FamilyModule);
    return true;
}

std::string TProgDLL::SpecText(const std::string& alias, std::string TSpecCache::*text) {
    // The member pointer picks which cached text to return, so the three getters share one query.
    return QueryDeviceSpec(alias) ? spec_.*text : std::string();
}

std::string TProgDLL::GetAdapter(const std::string& alias) {
    return SpecText(alias, &TSpecCache::socketModule);
}

std::string TProgDLL::GetAlgorithmFile(const std::string& alias) {
    return SpecText(alias, &TSpecCache::algorithmFile);
}

std::string TProgDLL::GetFamilyModule(const std::string& alias) {
    return SpecText(alias, &TSpecCache::familyModule);
}

std::string TProgDLL::GetFileName() const {
    return platform::FileNamePart(libraryPath_);
}

} // namespace zuv

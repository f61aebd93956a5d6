#include "framework/globals/Globals.h"

#include <new>
#include <stdexcept>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/checksums/TChecksumList.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/EZuvError.h"
#include "framework/globals/InterruptedSaves.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/recent/TMRUFileList.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"

namespace zuv {

TZUVConfig* ZUVConfig = nullptr;
TLog* Log = nullptr;
TVirtBuffer* VirtBuffer = nullptr;
TFileTypeList* FileTypeList = nullptr;
TChecksumList* ChecksumList = nullptr;
TStatusStack* StatusStack = nullptr;
TMRUFileList* MRUFileList = nullptr;

namespace {
std::unique_ptr<TDevDLL> activeDevDLL;
} // namespace

const std::unique_ptr<TDevDLL>& ActiveDevDLL = activeDevDLL;

TDevDLL* ReplaceActiveDevDLL(std::unique_ptr<TDevDLL> next) {
    activeDevDLL.reset();
    activeDevDLL = std::move(next);
    return activeDevDLL.get();
}

bool DebugMode = false;
std::string OEMName;
std::string OEMVersion;
std::string HelpFileName;
std::string ApplicationHelpFile;

std::string GetOEMName() {
    return "VADEZEVO";
}
// Empty: the main window then shows the program file's own version numbers.
std::string GetOEMVersion() {
    return "";
}
std::string GetHelpFileName() {
    return "ZuvK3.hlp";
}

namespace {

template <class T> T& Existing(T* object, const char* name) {
    if (!object)
        throw std::logic_error(std::string("Internal error: ") + name +
                               " is used before start-up made it or after shut-down freed it.");
    return *object;
}

} // namespace

TZUVConfig& Config() {
    return Existing(ZUVConfig, "the configuration store");
}
TLog& ProgramLog() {
    return Existing(Log, "the log");
}
TVirtBuffer& EditBuffer() {
    return Existing(VirtBuffer, "the edit buffer");
}
TFileTypeList& FileTypes() {
    return Existing(FileTypeList, "the file-type list");
}
TChecksumList& Checksums() {
    return Existing(ChecksumList, "the checksum list");
}
TStatusStack& Status() {
    return Existing(StatusStack, "the status stack");
}
TMRUFileList& RecentFiles() {
    return Existing(MRUFileList, "the recently-used list");
}

namespace {

// Frees an object and empties its reference; an empty reference is skipped.
template <class T> void Free(T*& object) {
    delete object;
    object = nullptr;
}

} // namespace

void CreateGlobals(int argc, char** argv) {
    OEMName = GetOEMName();
    HelpFileName = GetHelpFileName();
    try {
        ZUVConfig = new TZUVConfig(TProgramContext::FromCommandLine(argc, argv));
    } catch (const std::bad_alloc&) {
        throw EZuvError("Unable to allocate memory for Global Configuration object!");
    }
    // The "ENABLED" and "DISABLED" bitmaps are the user interface's.
    ApplicationHelpFile = HomeDirectory + "/Help/" + HelpFileName;
    // Read once: later changes to the setting take effect at the next start.
    DebugMode = ZUVConfig->ReadBool(setting::GlobalDebug.Section, setting::GlobalDebug.Key);
    Log = new TLog();
    Log->WriteHeader();
    ReportInterruptedSaves();
    VirtBuffer = new TVirtBuffer(0x100000);
    // Every file-type library is loaded here and stays loaded until shut-down.
    FileTypeList = new TFileTypeList(ZUVConfig->GetFileTypeDir());
    ChecksumList = new TChecksumList(ZUVConfig);
    StatusStack = new TStatusStack();
    MRUFileList = new TMRUFileList();
}

void DestroyGlobals() {
    Free(StatusStack);
    Free(VirtBuffer);
    // The schemes and the recently-used entries are written into the store before it saves
    // the session file, last.
    Free(ChecksumList);
    Free(Log);
    Free(FileTypeList);
    Free(MRUFileList);
    Free(ZUVConfig);
}

} // namespace zuv

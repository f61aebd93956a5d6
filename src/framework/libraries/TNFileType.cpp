/*
 * Wraps one file-type library from load to unload. The constructor runs a fixed sequence: load,
 * bind the entry points, refuse the library if a required one is missing, hand over the framework
 * structure, then read the type name, extensions and declared properties and log the load. Every
 * refusal unloads the library and raises EZuvError. Loads and saves both go through Transfer,
 * which records what the library threw so that GetErrorString can report it ahead of the library's
 * own text. The filter string is built on first request from the type name and extensions.
 */
#include "framework/libraries/TNFileType.h"

#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/FrameworkStructBuilder.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/PluginLists.h"
#include "framework/log/TLog.h"
#include "framework/text/CommaText.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "zuv/Results.h"

namespace zuv {

namespace {

// The library is handed a zero-terminated copy of at most this many bytes.
constexpr size_t MaxFileNameLength = 255;
// How many declared properties are read: a list that never ends is cut there.
constexpr int MaxProperties = 256;

} // namespace

TNFileType::TNFileType(const std::string& libraryPath) : libraryPath_(libraryPath) {
    LoadLibrary();
    BindEntries();
    // Only these seven entries are required; ResetPropPtr, GetProperty, GetErrorString and
    // GetIDString may stay null and are checked before each use.
    if (!HasRequiredEntries()) {
        RefuseLibrary("One or more neccessary functions not found in " + libraryPath_ + ".",
                      "Error");
    }
    // The framework structure is handed over before any other entry point is called.
    HandOverFramework();
    typeName_ = TakenText("GetTypeName", entries_.getTypeName, "its type name");
    // A type without a name has no place in the dialogs' filters.
    if (typeName_.empty())
        RefuseLibrary({}, {});
    extensions_ =
        SplitCommaText(TakenText("GetDefaultExt", entries_.getDefaultExt, "its extensions"));
    LoadProperties();
    LogLoaded();
}

// Resetting here unloads the library before the members are destroyed, so the properties, which
// hold their own copies of the records, store their values only after the unload.
TNFileType::~TNFileType() {
    library_.Reset();
}

void TNFileType::LoadLibrary() {
    library_ = platform::DynamicLibrary(libraryPath_);
    if (library_.IsLoaded())
        return;
    // Read straight after the failed load; a code of 0 shows no message box even in debug mode.
    const uint32_t code = platform::GetLastError();
    if (DebugMode && code != 0) {
        platform::ShowMessageBox(
            "The following library file failed to load.\n(" + libraryPath_ +
                ")\nThe error message is: " + platform::SystemErrorText(code) + ".  ",
            "DEBUG: Error loading library", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    }
    throw EZuvError({});
}

void TNFileType::BindEntries() {
    // An entry the library lacks leaves its slot null, which HasRequiredEntries and the
    // optional-entry checks rely on.
    const auto bind = [this](auto& slot, const char* name) {
        library_.Bind(slot, name, platform::EntryLookup::OrUnderscore);
    };
    bind(entries_.getTypeName, "GetTypeName");
    bind(entries_.getShortType, "GetShortType");
    bind(entries_.getDefaultExt, "GetDefaultExt");
    bind(entries_.getFrameStructVer, "GetFrameStructVer");
    bind(entries_.loadFile, "LoadFile");
    bind(entries_.saveFile, "SaveFile");
    bind(entries_.acceptFrameStruct, "AcceptFrameStruct");
    bind(entries_.resetPropPtr, "ResetPropPtr");
    bind(entries_.getProperty, "GetProperty");
    bind(entries_.getErrorString, "GetErrorString");
    bind(entries_.getIDString, "GetIDString");
}

bool TNFileType::HasRequiredEntries() const {
    return entries_.getTypeName && entries_.getShortType && entries_.getDefaultExt &&
           entries_.getFrameStructVer && entries_.loadFile && entries_.saveFile &&
           entries_.acceptFrameStruct;
}

void TNFileType::RefuseLibrary(const std::string& debugText, const std::string& debugCaption) {
    // An empty text shows nothing even in debug mode, which is how the quiet refusals are made.
    if (DebugMode && !debugText.empty()) {
        platform::ShowMessageBox(debugText, debugCaption, platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
    }
    // Unloads before raising, so a refused library is never left loaded.
    library_.Reset();
    throw EZuvError({});
}

template <class Fn, class... Args>
auto TNFileType::Call(const char* entry, Fn fn, Args... args) const {
    // Every library call goes through CallLibrary with Source and the entry name; that is how a
    // throw inside the library comes out as an EZuvError naming the entry point.
    return CallLibrary(Source(), entry, [&] { return fn(args...); });
}

std::string TNFileType::Source() const {
    return "TNFileType: " + platform::FileNamePart(libraryPath_);
}

// A text that the library must give whole: one without its end refuses the library.
std::string TNFileType::TakenText(const char* entry, const char* (*fn)(), const char* what) {
    std::optional<std::string> text =
        ReadPluginText(Call(entry, fn), Source(), what, "the library is refused.");
    // An empty result means the text had no end within the limit ReadPluginText keeps, and the
    // library is refused.
    if (!text)
        RefuseLibrary({}, {});
    return std::move(*text);
}

void TNFileType::HandOverFramework() {
    // The library copies what it needs during the call; the structure goes right after.
    auto framework = BuildFrameworkStruct(Call("GetFrameStructVer", entries_.getFrameStructVer));
    Call("AcceptFrameStruct", entries_.acceptFrameStruct, framework.get());
}

void TNFileType::LogLoaded() {
    std::string line = "Loaded " + platform::FileNamePart(libraryPath_);
    // GetIDString is optional, but when present its text goes through TakenText, so an
    // unterminated ID still refuses the library at this last step.
    if (entries_.getIDString)
        line += ": " + TakenText("GetIDString", entries_.getIDString, "its identification");
    AddLogLine(line, LogVerbose);
}

// Load and save share one signature; success is a boolean of the interface. Whatever
// the library throws is a failure whose text GetErrorString gives.
bool TNFileType::Transfer(const char* entry, FileTypeLoadFileFn fn, const std::string& fileName,
                          int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
                          int32_t bufferEnd) {
    // Cleared first so that the failure text of an earlier call is never reported for this one.
    failure_.reset();
    // A name cut short could name another file.
    if (std::string refusal = FileNameRefusal(fileName); !refusal.empty()) {
        failure_ = std::move(refusal);
        return false;
    }
    // Zero-filled, 256 bytes: at most 255 are copied, so the last byte always stays 0. A 255-byte
    // name fills name[0] to name[254]; a longer name was already refused above.
    char name[MaxFileNameLength + 1] = {};
    fileName.copy(name, MaxFileNameLength);
    try {
        // Only EZuvError is caught and turned into false; any other exception passes out to the
        // caller.
        return IsTrue(Call(entry, fn, name, fileStart, fileEnd, bufferStart, bufferEnd));
    } catch (const EZuvError& error) {
        failure_ = error.what();
        return false;
    }
}

std::string TNFileType::FileNameRefusal(const std::string& fileName) {
    if (fileName.size() <= MaxFileNameLength)
        return "";
    // For a 300-byte name: "... is 300 bytes long; a file type takes names of at most 255 bytes."
    return "The file name " + fileName + " is " + std::to_string(fileName.size()) +
           " bytes long; a file type takes names of at most " + std::to_string(MaxFileNameLength) +
           " bytes.";
}

bool TNFileType::LoadFile(const std::string& fileName, int32_t fileStart, int32_t fileEnd,
                          int32_t bufferStart, int32_t bufferEnd) {
    return Transfer("LoadFile", entries_.loadFile, fileName, fileStart, fileEnd, bufferStart,
                    bufferEnd);
}

bool TNFileType::SaveFile(const std::string& fileName, int32_t fileStart, int32_t fileEnd,
                          int32_t bufferStart, int32_t bufferEnd) {
    return Transfer("SaveFile", entries_.saveFile, fileName, fileStart, fileEnd, bufferStart,
                    bufferEnd);
}

std::string TNFileType::GetErrorString() const {
    // A recorded failure from the last load or save wins over asking the library.
    if (failure_)
        return *failure_;
    if (!entries_.getErrorString)
        return "";
    try {
        // An unterminated text yields "", and a throw from GetErrorString itself yields that
        // throw's text.
        return ReadPluginText(Call("GetErrorString", entries_.getErrorString), Source(),
                              "its error text", "no reason is shown.")
            .value_or("");
    } catch (const EZuvError& error) {
        return error.what();
    }
}

const std::string& TNFileType::GetFilterString() {
    // For type "Raw" with extensions bin and dat, patterns becomes "*.bin;*.dat" and the filter
    // "Raw(*.bin;*.dat)|*.bin;*.dat"; with no extensions it is "Raw()|". Since the type name is
    // never empty, the cache is never empty after the first build.
    if (filter_.empty()) {
        std::string patterns;
        for (const std::string& ext : extensions_)
            patterns += (patterns.empty() ? "*." : ";*.") + ext;
        filter_ = typeName_ + "(" + patterns + ")|" + patterns;
    }
    return filter_;
}

void TNFileType::TakeProperty(const PropStruct& record) {
    try {
        // The type name goes with each record because it forms part of the property's key in the
        // configuration store.
        properties_.push_back(std::make_unique<TFileTypeProp>(typeName_, &record));
    } catch (const EZuvError&) {
        // A refused record leaves out that property only.
    }
}

TFileTypeProp* TNFileType::Property(int index) const {
    // An out-of-range index gives null rather than raising.
    if (index < 0 || index >= PropertyCount())
        return nullptr;
    return properties_[index].get();
}

void TNFileType::ApplyProperties() {
    for (auto& property : properties_)
        property->Apply();
}

void TNFileType::RevertProperties() {
    for (auto& property : properties_)
        property->Revert();
}

int TNFileType::LoadProperties() {
    // Clearing destroys the old properties, and each one stores its value as it goes.
    properties_.clear();
    if (entries_.resetPropPtr && entries_.getProperty) {
        // ResetPropPtr rewinds the library's list before GetProperty is read repeatedly;
        // ReadPluginList stops after MaxProperties (256) records whatever the library goes on
        // giving.
        Call("ResetPropPtr", entries_.resetPropPtr);
        ReadPluginList([&] { return Call("GetProperty", entries_.getProperty); }, MaxProperties,
                       Source(), "properties",
                       [&](const PropStruct& record) { TakeProperty(record); });
    }
    return PropertyCount();
}

} // namespace zuv

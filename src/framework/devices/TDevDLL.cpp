/*
 * Wraps one device library: the constructor loads it, binds its named entry points, rejects it
 * when required ones are missing, and hands it the programmer library's path and a framework
 * structure. SelectDevice passes a device to the library and rebuilds the geometry and the
 * misc-function list from its answers. Read, program, verify and buffer-checksum calls go through
 * a temporary buffer that holds the selected device range in the library's word layout, is filled
 * from or copied back to the edit buffer, carries a marker after it that is checked on copy-back,
 * and is freed when the call ends.
 */
#include "framework/devices/TDevDLL.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDeviceRec.h"
#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/FrameworkStructBuilder.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/libraries/PluginLists.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "zuv/Resource.h"
#include "zuv/Results.h"

namespace zuv {

namespace {

constexpr size_t MaxNameLength = 49;    // device name and manufacturer as the library gets them
constexpr size_t MaxPackageLength = 14; // package as the library gets it
// Extra bytes allocated past the span: room for the 18-byte marker and five more.
constexpr int64_t SpareBytes = 23;
// Copied just past the span before a library call and compared afterwards, so a library that
// writes past its span changes it.
constexpr char Fencepost[] = "WOMBLEXMUSTGONOW."; // with its terminator: 18 bytes
constexpr int64_t FencepostBytes = sizeof Fencepost;
// The temporary device buffer holds no more than the edit buffer can.
constexpr int64_t MaxDeviceBytes = TVirtBuffer::MaxSize;
// The widest word that the device-word callbacks carry whole.
constexpr int32_t MaxCallbackWordBits = std::numeric_limits<uint64_t>::digits;
// How much of a library's lists is read: a list that never ends is cut there. Function ids
// run from 1 to 254, so no library has more functions.
constexpr int MaxDeviceRecords = 16384;
constexpr int MaxMiscFunctions = 254;

// Called when, in debug mode, a library has overwritten the marker; by default it ends the process
// with a failure status, and SetTerminateHandler replaces it.
TDevDLL::TerminateHandler& TerminateRequest() {
    static TDevDLL::TerminateHandler handler = [] { std::exit(EXIT_FAILURE); };
    return handler;
}

// Where a developer message comes from: file name and line. A macro, since clang 14 has no
// std::source_location.
std::string WhereText(const std::string& file, int line) {
    return platform::FileNamePart(file) + ", line " + std::to_string(line);
}
#define Where() WhereText(__FILE__, __LINE__)

bool SettingIsOn(const std::string& section, const std::string& key) {
    return Config().ReadBool(section, key);
}

bool HiddenSettingIsOn(const std::string& section, const std::string& key) {
    return Config().ReadHiddenBool(section, key);
}

// A checksum counts only when the library says it delivered one.
std::optional<int32_t> Delivered(int32_t result, int32_t checksum) {
    return DeviceOk(result) ? std::optional(checksum) : std::nullopt;
}

} // namespace

void TDevDLL::SetTerminateHandler(TerminateHandler handler) {
    TerminateRequest() = std::move(handler);
}

// Each check below that rejects the library unloads it before raising.
TDevDLL::TDevDLL(const std::string& libraryPath, std::shared_ptr<TProgDLL> programmer)
    : libraryPath_(libraryPath) {
    if (libraryPath.empty())
        throw EZuvError("TDevDLL called with blank 'Lib' parameter.");
    if (!programmer)
        throw EZuvError("TDevDLL called with NULL 'Prog' parameter.");
    library_ = platform::DynamicLibrary(libraryPath);
    if (!library_.IsLoaded())
        throw EZuvError("Unable to load library " + libraryPath +
                        ".\nLoadLibrary call did not return a valid value.\nThe error was: '" +
                        platform::SystemErrorText(platform::GetLastError()) + "'");
    BindEntries();
    if (!HasRequiredEntries()) {
        Unload();
        throw EZuvError("Library " + libraryPath + " is not a valid device library.");
    }
    // The programmer is kept only once the entries check out, and SendProgrammerPath reads its
    // path.
    programmer_ = std::move(programmer);
    SendProgrammerPath();
    SendFrameworkStruct();
    GetNotes();
}

TDevDLL::~TDevDLL() = default;

template <class Fn> void TDevDLL::Bind(Fn& slot, const char* name) {
    library_.Bind(slot, name, platform::EntryLookup::OrUnderscore);
}

template <class Fn, class... Args>
auto TDevDLL::Call(const char* entry, Fn fn, Args... args) const {
    // Every library call goes through CallLibrary together with this library's source and the
    // entry's name.
    return CallLibrary(Source(), entry, [&] { return fn(args...); });
}

void TDevDLL::BindEntries() {
    // An entry the library lacks leaves its slot null; HasRequiredEntries decides afterwards
    // whether that is acceptable.
    Bind(entries_.readDevice, "ReadDevice");
    Bind(entries_.programDevice, "ProgramDevice");
    Bind(entries_.eraseDevice, "EraseDevice");
    Bind(entries_.verifyDevice, "VerifyDevice");
    Bind(entries_.blankCheckDevice, "BlankCheckDevice");
    Bind(entries_.checksumDevice, "ChecksumDevice");
    Bind(entries_.getLastChecksum, "GetLastChecksum");
    Bind(entries_.getBufferChecksum, "GetBufferChecksum");
    Bind(entries_.getDeviceWordSize, "GetDeviceWordSize");
    Bind(entries_.getDeviceSize, "GetDeviceSize");
    Bind(entries_.getEraseValue, "GetEraseValue");
    Bind(entries_.getDeviceAlias, "GetDeviceAlias");
    Bind(entries_.getError, "get_error");
    Bind(entries_.resetDeviceRecordPtr, "ResetDeviceRecordPtr");
    Bind(entries_.getNextDevice, "GetNextDevice");
    Bind(entries_.selectDevice, "SelectDevice");
    Bind(entries_.frameworkVersion, "framework_version");
    Bind(entries_.setupFramework, "setup_framework");
    Bind(entries_.setupProgDll, "setup_prog_dll");
    Bind(entries_.getNextMiscFunct, "GetNextMiscFunct");
    Bind(entries_.resetMiscFunct, "ResetMiscFunct");
    Bind(entries_.miscFunctDispatch, "MiscFunctDispatch");
    Bind(entries_.miscRead, "MiscRead");
    Bind(entries_.miscWrite, "MiscWrite");
}

// Only these nine entries are required; the optional ones used in this file are each tested before
// they are called.
bool TDevDLL::HasRequiredEntries() const {
    return entries_.readDevice && entries_.getDeviceWordSize && entries_.getDeviceSize &&
           entries_.resetDeviceRecordPtr && entries_.getNextDevice && entries_.selectDevice &&
           entries_.setupProgDll && entries_.frameworkVersion && entries_.setupFramework;
}

void TDevDLL::Unload() {
    // Entry pointers are cleared before the library is released, so none of them points into
    // unloaded code.
    entries_ = Entries{};
    library_.Reset();
}

void TDevDLL::SendProgrammerPath() {
    if (IsTrue(Call("setup_prog_dll", entries_.setupProgDll, programmer_->LibraryPath().c_str())))
        return;
    Unload();
    throw EZuvError("Unable to initialize device library (" + libraryPath_ +
                    ") with programmer library.");
}

void TDevDLL::SendFrameworkStruct() {
    // The library names the structure version it expects; a null result from BuildFrameworkStruct
    // for that version counts as a refusal.
    const int32_t version = Call("framework_version", entries_.frameworkVersion);
    AddLogLine("TDevDLL:" + LibraryFileName() + " expects framework structure version #" +
                   std::to_string(version),
               LogDebug);
    bool accepted = false;
    if (auto framework = BuildFrameworkStruct(version))
        accepted = IsTrue(Call("setup_framework", entries_.setupFramework, framework.get()));
    if (accepted)
        return;
    // The report names this source file and line through the Where macro; it is always logged as
    // severe and shown in a message box only in debug mode.
    const std::string report = "TDevDLL: SetupFrameStructP failed! (" + Where() + ")";
    AddLogLine(report, LogSevere);
    if (DebugMode)
        platform::ShowMessageBox(report, "Error", platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
    Unload();
    throw EZuvError("Unable to send framework struct to Library " + LibraryFileName() + ".");
}

std::string TDevDLL::LibraryFileName() const {
    return platform::FileNamePart(libraryPath_);
}

const std::vector<uint8_t>* TDevDLL::GetNotes() {
    // The notes resource is kept once found; a library without one is asked again on each later
    // call, since notes_ stays empty.
    if (!notes_) {
        const auto bytes = CallLibrary(Source(), ZUV_RESOURCE_ENTRY,
                                       [&] { return library_.Resource("NOTES", "NOTES"); });
        if (bytes)
            notes_.emplace(bytes->begin(), bytes->end());
    }
    return notes_ ? &*notes_ : nullptr;
}

void TDevDLL::EnumDevices(std::vector<std::unique_ptr<TDeviceRec>>& target, TDeviceRec* parent) {
    Call("ResetDeviceRecordPtr", entries_.resetDeviceRecordPtr);
    // Records are read until ReadPluginList stops, at most MaxDeviceRecords of them; each becomes
    // a TDeviceRec, kept only when its programmer mask shares a bit with the programmer library's
    // mask.
    ReadPluginList([&] { return Call("GetNextDevice", entries_.getNextDevice); }, MaxDeviceRecords,
                   Source(), "device records",
                   [&](const DevRec& record) {
                       auto node = std::make_unique<TDeviceRec>(record, libraryPath_, parent);
                       if ((node->ProgrammerMask() & programmer_->ProgrammerMask()) != 0)
                           target.push_back(std::move(node));
                   });
}

bool TDevDLL::SelectDevice(const std::string& name, const std::string& manufacturer,
                           const std::string& package, int32_t pinCount, int32_t wordBits) {
    AddLogLine("TDevDLL: Calling SelectDevice with: " + manufacturer + " " + name + " " + package +
                   " " + std::to_string(pinCount),
               LogDebug);
    // The library gets the names cut to its field lengths, while the full names are kept for the
    // object's own messages.
    const std::string shortName = name.substr(0, MaxNameLength);
    const std::string shortManufacturer = manufacturer.substr(0, MaxNameLength);
    const std::string shortPackage = package.substr(0, MaxPackageLength);
    deviceName_ = name;
    manufacturer_ = manufacturer;
    package_ = package;
    pinCount_ = std::to_string(pinCount);

    // An existing geometry is reset and reused rather than replaced; the change handler, if one is
    // set, is attached after the reset.
    if (geometry_)
        geometry_->Reset();
    else
        geometry_ = std::make_unique<TDevGeometry>();
    if (geometryNotification_)
        geometry_->SetOnChange(geometryNotification_);

    bool selected =
        IsTrue(Call("SelectDevice", entries_.selectDevice, shortName.c_str(),
                    shortManufacturer.c_str(), shortPackage.c_str(), pinCount, wordBits));
    // Word size and device size are asked for and stored even when the selection failed, and the
    // misc functions are rebuilt either way.
    const int32_t bits = Call("GetDeviceWordSize", entries_.getDeviceWordSize);
    const int32_t words = Call("GetDeviceSize", entries_.getDeviceSize);
    geometry_->SetWordBits(bits);
    geometry_->SetDeviceSize(words);
    BuildMiscFunctions();
    // A selection the library accepted is still refused when the program cannot hold its shape:
    // the error is shown and false returned, while the geometry keeps the library's values.
    if (selected) {
        if (const std::string refusal = ShapeRefusal(bits, words); !refusal.empty()) {
            ShowError(refusal);
            selected = false;
        }
    }
    return selected;
}

void TDevDLL::SetGeometryNotification(TDevGeometry::ChangeHandler handler) {
    geometryNotification_ = std::move(handler);
}

int32_t TDevDLL::StartAddress() const {
    return geometry_ ? geometry_->StartAddress() : 0;
}
int32_t TDevDLL::EndAddress() const {
    return geometry_ ? geometry_->EndAddress() : 0;
}

int32_t TDevDLL::GetEraseValue() {
    // The library is asked at most once for the life of this object, even across device
    // selections; without the entry the stored value stays as it was.
    if (!eraseValueAsked_) {
        eraseValueAsked_ = true;
        if (entries_.getEraseValue)
            eraseValue_ = Call("GetEraseValue", entries_.getEraseValue);
    }
    return eraseValue_;
}

bool TDevDLL::ByteSwapping() const {
    // Swapping is on only when the device byte-swap setting is on and the suppressing setting is
    // off; both are hidden settings.
    return HiddenSettingIsOn(setting::DeviceByteSwap.Section, setting::DeviceByteSwap.Key) &&
           !HiddenSettingIsOn(setting::SuppressByteSwap.Section, setting::SuppressByteSwap.Key);
}

// The library writes every region of the device at its own device address, whatever range it
// is given, so the temporary buffer spans the whole device as well as the range.
int64_t TDevDLL::TemporarySpan() const {
    // For example, a range of 0x100 bytes on a device of 0x2000 bytes gives a span of 0x2000.
    return std::max(geometry_->RangeByteCount(), geometry_->DeviceByteCount());
}

bool TDevDLL::DeviceFitsTheBuffer() const {
    return TemporarySpan() <= MaxDeviceBytes;
}

std::string TDevDLL::TooLargeText() const {
    return Source() + ": The device " + deviceName_ + " needs " + std::to_string(TemporarySpan()) +
           " bytes, more than the " + std::to_string(MaxDeviceBytes) +
           " bytes the buffer holds; it cannot be used.";
}

// The program's own buffer checksum knows words of up to 16 bits; a library that sums the
// buffer itself may have words as wide as the device-word callbacks carry.
int32_t TDevDLL::MaxWordBits() const {
    return HasBufferChecksum() ? MaxCallbackWordBits : TVirtBuffer::MaxWordBits;
}

// The program keeps a device's words in the buffer and sums them for the buffer checksum: it
// takes widths it can carry and sum, and sizes from one word to what the buffer holds.
std::string TDevDLL::ShapeRefusal(int32_t bits, int32_t words) const {
    // For example, with no library checksum a 32-bit device is refused, since the limit is 16
    // bits; with one, widths up to 64 bits pass.
    if (bits < TVirtBuffer::MinWordBits || bits > MaxWordBits())
        return Source() + ": The device " + deviceName_ + " has words of " + std::to_string(bits) +
               " bits; the program takes words of " + std::to_string(TVirtBuffer::MinWordBits) +
               " to " + std::to_string(MaxWordBits()) + " bits, so it cannot be used.";
    if (words <= 0)
        return Source() + ": The device " + deviceName_ + " has a size of " +
               std::to_string(words) + " words; it cannot be used.";
    return DeviceFitsTheBuffer() ? "" : TooLargeText();
}

// The temporary buffer holds the selected split's words only: with several splits the edit
// buffer interleaves the devices, so each word advances by splits x bytes per word there.
template <class Visit> void TDevDLL::ForEachDeviceByte(Visit visit) const {
    // Only tempDataBytes_, the range, is visited; bytes past it up to the span are never copied to
    // or from the edit buffer.
    const int32_t width = geometry_->BytesPerWord();
    const uint32_t swap = ByteSwapping() ? 1 : 0;
    uint32_t address = static_cast<uint32_t>(geometry_->FirstBufferByte());
    const uint32_t stride =
        static_cast<uint32_t>(geometry_->Splits()) * static_cast<uint32_t>(width);
    // For example, 16-bit words (width 2) in a two-way split starting at buffer byte 0 map
    // temporary bytes 0, 1, 2, 3 to buffer addresses 0, 1, 4, 5; with swapping, the XOR with 1
    // turns these into 1, 0, 5, 4.
    for (int64_t i = 0; i < tempDataBytes_; i += width, address += stride) {
        for (int32_t k = 0; k < width; ++k)
            visit(i + k, (address + static_cast<uint32_t>(k)) ^ swap);
    }
}

// Every word position from `from` on gets the erase value, low byte first.
void TDevDLL::PresetEraseValue(int64_t from) {
    const uint32_t erase = static_cast<uint32_t>(GetEraseValue());
    const int64_t width = geometry_->BytesPerWord();
    uint8_t* temp = tempBuffer_.get();
    for (int64_t i = from; i < tempSpanBytes_; ++i)
        temp[i] = static_cast<uint8_t>(erase >> (8 * ((i % width) % 4)));
}

bool TDevDLL::PrepareBuffer(TVirtBuffer& buffer, bool fillFromBuffer) {
    // Without a selected device there is no geometry and nothing to prepare.
    if (!geometry_)
        return false;
    // A leftover buffer is freed and the call refused, so it never carries data from one operation
    // into the next.
    if (tempBuffer_) {
        if (DebugMode)
            ShowError("TDevDLL: Buffer requested, but buffer already exists(" + Where() + ")");
        FreeBuffer();
        return false;
    }
    // Checked before anything is allocated, so no size can wrap the block small.
    if (const std::string refusal = ShapeRefusal(geometry_->WordBits(), geometry_->DeviceSize());
        !refusal.empty()) {
        AddLogLine(refusal, LogWarning);
        return false;
    }
    tempDataBytes_ = geometry_->RangeByteCount();
    tempSpanBytes_ = TemporarySpan();
    // The extra bytes hold the marker past the span; new(nothrow) turns a failed allocation into
    // the warning below instead of an exception.
    tempBuffer_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(tempSpanBytes_ + SpareBytes)]);
    if (!tempBuffer_) {
        AddLogLine("**** Unable to allocate a temporary buffer! ****", LogWarning);
        return false;
    }
    uint8_t* temp = tempBuffer_.get();
    // Filling copies the range from the edit buffer and presets only the rest of the span;
    // otherwise the whole span starts erased.
    if (fillFromBuffer) {
        ForEachDeviceByte([&](int64_t i, uint32_t address) { temp[i] = buffer.ReadByte(address); });
        PresetEraseValue(tempDataBytes_);
    } else {
        PresetEraseValue(0);
    }
    std::memcpy(temp + tempSpanBytes_, Fencepost, FencepostBytes);
    return true;
}

// Above every address the copy-back writes: the last word's last byte (one more with byte
// swapping), not wrapped, and no further than the write window lets writes go.
uint64_t TDevDLL::HighestCopyBackAddress(const TVirtBuffer& buffer) const {
    // For example, 10 bytes of 16-bit words (5 words) at buffer byte 0x100 in two splits give a
    // stride of 4 and a last address of 0x100 + 4 * 4 + 1 = 0x111, or 0x112 with swapping.
    const int64_t width = geometry_->BytesPerWord();
    const int64_t words = tempDataBytes_ / width;
    const uint64_t stride = static_cast<uint64_t>(geometry_->Splits()) * width;
    // Summed in 64 bits so that a last address beyond 32 bits is kept rather than wrapped, and
    // Reserve then raises for it.
    const uint64_t last = static_cast<uint32_t>(geometry_->FirstBufferByte()) +
                          static_cast<uint64_t>(std::max<int64_t>(words - 1, 0)) * stride +
                          static_cast<uint64_t>(width - 1) + (ByteSwapping() ? 1 : 0);
    // The window only lowers the bound, and only when the address fits in 32 bits: writes past the
    // window's end are dropped, so the block need not grow for them.
    if (buffer.WriteWindowOn() && last <= UINT32_MAX)
        return std::min<uint64_t>(last, buffer.WriteWindowEnd());
    return last;
}

bool TDevDLL::FencepostIntact() const {
    return std::memcmp(tempBuffer_.get() + tempSpanBytes_, Fencepost, FencepostBytes) == 0;
}

void TDevDLL::CopyBackBuffer(TVirtBuffer& buffer) {
    if (!tempBuffer_)
        return;
    // In debug mode a broken marker stops the program through the terminate handler; a handler
    // that returns still frees the buffer and skips the copy. Outside debug mode only the warning
    // is logged and the copy goes ahead.
    if (!FencepostIntact()) {
        AddLogLine("**** Memory fencepost overwritten! (" + Where() + ")", LogWarning);
        if (DebugMode) {
            platform::ShowMessageBox(
                "Device DLL \"" + libraryPath_ +
                    "\"\nhas caused a memory leak by overwriting a memory fencepost.\nThe "
                    "program will now be terminated.",
                "Error", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            TerminateRequest()();
            FreeBuffer();
            return;
        }
    }
    // A copy that cannot reach its last byte fails before its first one.
    buffer.Reserve(HighestCopyBackAddress(buffer));
    // The automatic checksum is switched off for the copy and then put back; switching it back on
    // recomputes it once over the new contents.
    const bool autoChecksum = buffer.AutoChecksum();
    buffer.SetAutoChecksum(false);
    const uint8_t* temp = tempBuffer_.get();
    ForEachDeviceByte([&](int64_t i, uint32_t address) { buffer.WriteByte(address, temp[i]); });
    FreeBuffer();
    buffer.SetAutoChecksum(autoChecksum);
}

// Prepares the temporary buffer, runs the call with it and frees it on every way out, so a
// failure never leaves it behind for the next operation.
template <class Body>
int32_t TDevDLL::WithTemporaryBuffer(TVirtBuffer& buffer, bool fillFromBuffer, Body body) {
    // The destructor of Release frees the temporary buffer even when the body raises.
    struct Release {
        TDevDLL& owner;
        ~Release() { owner.FreeBuffer(); }
    };
    // A refused preparation reports ZUV_DEVICE_FAILED without calling the library.
    if (!PrepareBuffer(buffer, fillFromBuffer))
        return ZUV_DEVICE_FAILED;
    const Release release{*this};
    return body(tempBuffer_.get());
}

int32_t TDevDLL::ReadDevice(TVirtBuffer& buffer) {
    AddLogLine("TDevDLL: Calling into Device DLL", LogDebug);
    if (!entries_.readDevice)
        return ZUV_DEVICE_FAILED;
    return WithTemporaryBuffer(buffer, false, [&](uint8_t* temp) {
        // The library reads into the temporary buffer, which starts out erased.
        const int32_t result =
            Call("ReadDevice", entries_.readDevice, StartAddress(), EndAddress(), temp);
        if (ReadUpdatesBuffer(result))
            CopyBackBuffer(buffer);
        return result;
    });
}

// A failed read still updates the edit buffer when the UserAbortAllowUpdateBuffer setting is on.
bool TDevDLL::ReadUpdatesBuffer(int32_t result) {
    return DeviceOk(result) || SettingIsOn(setting::UserAbortAllowUpdateBuffer.Section,
                                           setting::UserAbortAllowUpdateBuffer.Key);
}

int32_t TDevDLL::ProgramDevice(TVirtBuffer& buffer) {
    if (!entries_.programDevice)
        return ZUV_DEVICE_FAILED;
    // Programming and verifying fill the temporary buffer from the edit buffer and never copy it
    // back.
    return WithTemporaryBuffer(buffer, true, [&](uint8_t* temp) {
        return Call("ProgramDevice", entries_.programDevice, StartAddress(), EndAddress(), temp);
    });
}

int32_t TDevDLL::VerifyDevice(TVirtBuffer& buffer) {
    if (!entries_.verifyDevice)
        return ZUV_DEVICE_FAILED;
    return WithTemporaryBuffer(buffer, true, [&](uint8_t* temp) {
        return Call("VerifyDevice", entries_.verifyDevice, StartAddress(), EndAddress(), temp);
    });
}

std::optional<int32_t> TDevDLL::GetBufferChecksum(TVirtBuffer& buffer) {
    if (!entries_.getBufferChecksum)
        return std::nullopt;
    // The checksum variable is used only when the result says one was delivered.
    int32_t checksum = 0;
    const int32_t result = WithTemporaryBuffer(buffer, true, [&](uint8_t* temp) {
        return Call("GetBufferChecksum", entries_.getBufferChecksum, StartAddress(), EndAddress(),
                    &checksum, temp);
    });
    return Delivered(result, checksum);
}

int32_t TDevDLL::EraseDevice() {
    // Erase and blank check need no buffer, only the selected range.
    return entries_.eraseDevice
               ? Call("EraseDevice", entries_.eraseDevice, StartAddress(), EndAddress())
               : ZUV_DEVICE_FAILED;
}

int32_t TDevDLL::BlankCheckDevice() {
    return entries_.blankCheckDevice
               ? Call("BlankCheckDevice", entries_.blankCheckDevice, StartAddress(), EndAddress())
               : ZUV_DEVICE_FAILED;
}

std::optional<int32_t> TDevDLL::ChecksumDevice() {
    return AskChecksum("ChecksumDevice", entries_.checksumDevice);
}

std::optional<int32_t> TDevDLL::GetLastChecksum() {
    return AskChecksum("GetLastChecksum", entries_.getLastChecksum);
}

// The library adds to the variable it is given, which starts at 0.
template <class Fn> std::optional<int32_t> TDevDLL::AskChecksum(const char* entry, Fn fn) {
    if (!fn)
        return std::nullopt;
    int32_t checksum = 0;
    const int32_t result = Call(entry, fn, StartAddress(), EndAddress(), &checksum);
    return Delivered(result, checksum);
}

bool TDevDLL::FillAuxMenu(std::vector<std::string>* menu) {
    // The auxiliary menu is offered only in debug mode and only into a given list.
    if (!DebugMode || !menu)
        return false;
    return auxMenu_.Fill(Source(), menu);
}

void TDevDLL::AuxItemClick(int32_t line) {
    auxMenu_.Dispatch(Source(), line);
}

void TDevDLL::BuildMiscFunctions() {
    // The old list is freed before reading, so a library without the misc entries ends up with
    // none.
    FreeMiscFunctions();
    if (!entries_.resetMiscFunct || !entries_.getNextMiscFunct)
        return;
    Call("ResetMiscFunct", entries_.resetMiscFunct);
    // At most MaxMiscFunctions records are read; each TDeviceFunction is built from its record and
    // this library.
    ReadPluginList([&] { return Call("GetNextMiscFunct", entries_.getNextMiscFunct); },
                   MaxMiscFunctions, Source(), "misc. functions",
                   [&](const MiscFunctRecord& record) {
                       miscFunctions_.push_back(
                           std::make_unique<TDeviceFunction>(&record, library_, LibraryFileName()));
                   });
}

TDeviceFunction* TDevDLL::MiscFunction(int32_t index) const {
    if (index < 0 || index >= MiscFunctionCount())
        return nullptr;
    return miscFunctions_[static_cast<size_t>(index)].get();
}

void TDevDLL::DispatchMiscFunction(int32_t id) {
    if (entries_.miscFunctDispatch)
        Call("MiscFunctDispatch", entries_.miscFunctDispatch, id);
    // The list is read again after every dispatch, even when the dispatch entry is missing.
    BuildMiscFunctions();
}

void TDevDLL::ShowError(const std::string& text) {
    AddLogLine(text, LogWarning);
    platform::ShowMessageBox(text, "Error", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

} // namespace zuv

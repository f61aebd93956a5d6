#pragma once
// The wrapper of one loaded device library: binds its entry points, hands it the programmer
// library and the framework structure, lists its devices into the device tree, selects a
// device and runs the device operations through a temporary device buffer that is filled from
// the edit buffer (or preset with the erase value), guarded by a fencepost and copied back
// after a read.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/buffer/TDevGeometry.h"
#include "framework/devices/TDeviceFunction.h"
#include "framework/libraries/TAuxMenu.h"
#include "platform/DynamicLibrary.h"
#include "zuv/DeviceLibrary.h"

namespace zuv {

class TDeviceRec;
class TProgDLL;
class TVirtBuffer;

class TDevDLL {
public:
    // Called when a fencepost overwrite in debug mode ends the program; the user interface
    // installs one that quits the application.
    using TerminateHandler = std::function<void()>;
    static void SetTerminateHandler(TerminateHandler handler);

    // Throws EZuvError when the library cannot be loaded, lacks a required entry point or
    // refuses the programmer library or the framework structure; the library is freed first.
    // The programmer lives at least as long as the wrapper, which unloads the library first.
    TDevDLL(const std::string& libraryPath, std::shared_ptr<TProgDLL> programmer);
    ~TDevDLL();
    TDevDLL(const TDevDLL&) = delete;
    TDevDLL& operator=(const TDevDLL&) = delete;

    // Appends one tree chain under parent per device record that the programmer supports.
    void EnumDevices(std::vector<std::unique_ptr<TDeviceRec>>& target, TDeviceRec* parent);
    // True when the library selected the device and it fits the buffer.
    bool SelectDevice(const std::string& name, const std::string& manufacturer,
                      const std::string& package, int32_t pinCount, int32_t wordBits);

    int32_t ReadDevice(TVirtBuffer& buffer);
    // Whether a read with this result copied the device's bytes into the buffer.
    static bool ReadUpdatesBuffer(int32_t result);
    int32_t ProgramDevice(TVirtBuffer& buffer);
    int32_t VerifyDevice(TVirtBuffer& buffer);
    int32_t EraseDevice();
    int32_t BlankCheckDevice();
    // The checksums, each none when the library lacks the entry point or delivers none.
    std::optional<int32_t> ChecksumDevice();
    std::optional<int32_t> GetLastChecksum();
    std::optional<int32_t> GetBufferChecksum(TVirtBuffer& buffer);

    bool HasReadDevice() const { return entries_.readDevice != nullptr; }
    bool HasProgramDevice() const { return entries_.programDevice != nullptr; }
    bool HasEraseDevice() const { return entries_.eraseDevice != nullptr; }
    bool HasVerifyDevice() const { return entries_.verifyDevice != nullptr; }
    bool HasBlankCheckDevice() const { return entries_.blankCheckDevice != nullptr; }
    bool HasBufferChecksum() const { return entries_.getBufferChecksum != nullptr; }

    // Asked once, kept for the object's life; -1 when the library has no erase value.
    int32_t GetEraseValue();
    // The library's "NOTES" resource, or null when it has none.
    const std::vector<uint8_t>* GetNotes();

    // Debug mode only: replaces the menu's captions with the library's aux menu lines, which
    // the caller shows numbered from 1 and hands back to AuxItemClick. False without a menu.
    bool FillAuxMenu(std::vector<std::string>* menu);
    void AuxItemClick(int32_t line);

    void BuildMiscFunctions();
    void FreeMiscFunctions() { miscFunctions_.clear(); }
    int32_t MiscFunctionCount() const { return static_cast<int32_t>(miscFunctions_.size()); }
    TDeviceFunction* MiscFunction(int32_t index) const;
    // Calls the library's function, then rebuilds the list: former entries are gone.
    void DispatchMiscFunction(int32_t id);

    void ShowError(const std::string& text);

    // The handler installed into the geometry on every selection.
    void SetGeometryNotification(TDevGeometry::ChangeHandler handler);
    TDevGeometry* Geometry() const { return geometry_.get(); }

    std::string LibraryFileName() const;
    const std::string& LibraryPath() const { return libraryPath_; }
    const std::string& DeviceName() const { return deviceName_; }
    const std::string& Manufacturer() const { return manufacturer_; }
    const std::string& Package() const { return package_; }
    const std::string& PinCount() const { return pinCount_; }

private:
    struct Entries {
        DeviceReadDeviceFn readDevice = nullptr;
        DeviceProgramDeviceFn programDevice = nullptr;
        DeviceEraseDeviceFn eraseDevice = nullptr;
        DeviceVerifyDeviceFn verifyDevice = nullptr;
        DeviceBlankCheckDeviceFn blankCheckDevice = nullptr;
        DeviceChecksumDeviceFn checksumDevice = nullptr;
        DeviceGetLastChecksumFn getLastChecksum = nullptr;
        DeviceGetBufferChecksumFn getBufferChecksum = nullptr;
        DeviceGetDeviceWordSizeFn getDeviceWordSize = nullptr;
        DeviceGetDeviceSizeFn getDeviceSize = nullptr;
        DeviceGetEraseValueFn getEraseValue = nullptr;
        DeviceUncalledFn getDeviceAlias = nullptr;
        DeviceUncalledFn getError = nullptr;
        DeviceResetDeviceRecordPtrFn resetDeviceRecordPtr = nullptr;
        DeviceGetNextDeviceFn getNextDevice = nullptr;
        DeviceSelectDeviceFn selectDevice = nullptr;
        DeviceFrameworkVersionFn frameworkVersion = nullptr;
        DeviceSetupFrameworkFn setupFramework = nullptr;
        DeviceSetupProgDllFn setupProgDll = nullptr;
        DeviceGetNextMiscFunctFn getNextMiscFunct = nullptr;
        DeviceResetMiscFunctFn resetMiscFunct = nullptr;
        DeviceMiscFunctDispatchFn miscFunctDispatch = nullptr;
        DeviceUncalledFn miscRead = nullptr;
        DeviceUncalledFn miscWrite = nullptr;
    };

    template <class Fn> void Bind(Fn& slot, const char* name);
    // Calls an entry point; whatever the library throws comes out as EZuvError naming it.
    template <class Fn, class... Args> auto Call(const char* entry, Fn fn, Args... args) const;
    template <class Fn> std::optional<int32_t> AskChecksum(const char* entry, Fn fn);
    void BindEntries();
    bool HasRequiredEntries() const;
    void Unload();
    void SendProgrammerPath();
    void SendFrameworkStruct();
    // "TDevDLL: <file name>", naming the library in messages.
    std::string Source() const { return "TDevDLL: " + LibraryFileName(); }

    // The temporary device buffer of one operation: the selected range's words from offset 0,
    // the rest of the device after them, then the fencepost.
    bool PrepareBuffer(TVirtBuffer& buffer, bool fillFromBuffer);
    void PresetEraseValue(int64_t from);
    void CopyBackBuffer(TVirtBuffer& buffer);
    void FreeBuffer() { tempBuffer_.reset(); }
    bool FencepostIntact() const;
    uint64_t HighestCopyBackAddress(const TVirtBuffer& buffer) const;
    bool ByteSwapping() const;
    int64_t TemporarySpan() const;
    bool DeviceFitsTheBuffer() const;
    std::string TooLargeText() const;
    // Empty for a device of this width and size that the program can use, else why not.
    int32_t MaxWordBits() const;
    std::string ShapeRefusal(int32_t bits, int32_t words) const;
    // Calls visit (temporary offset, edit-buffer address) for every byte of the selected
    // range's words, in order.
    template <class Visit> void ForEachDeviceByte(Visit visit) const;
    // Runs one operation with the temporary buffer, which is freed however the body ends.
    template <class Body>
    int32_t WithTemporaryBuffer(TVirtBuffer& buffer, bool fillFromBuffer, Body body);

    int32_t StartAddress() const;
    int32_t EndAddress() const;

    std::shared_ptr<TProgDLL> programmer_;
    std::string libraryPath_;
    platform::DynamicLibrary library_;
    TAuxMenu auxMenu_{library_, platform::EntryLookup::OrUnderscore};
    Entries entries_;
    std::unique_ptr<TDevGeometry> geometry_;
    TDevGeometry::ChangeHandler geometryNotification_;
    std::unique_ptr<uint8_t[]> tempBuffer_;
    int64_t tempDataBytes_ = 0; // the selected range's bytes
    int64_t tempSpanBytes_ = 0; // the data before the fencepost
    int32_t eraseValue_ = -1;
    bool eraseValueAsked_ = false;
    std::vector<std::unique_ptr<TDeviceFunction>> miscFunctions_;
    std::optional<std::vector<uint8_t>> notes_;
    std::string deviceName_;
    std::string manufacturer_;
    std::string package_;
    std::string pinCount_;
};

} // namespace zuv

#pragma once
// The wrapper of one loaded programmer driver: loads the library, binds its entry points,
// hands it the framework structure and the OEM name, reads its programmer mask and thumbnail,
// and offers the driver's operations to the rest of the program.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/libraries/TAuxMenu.h"
#include "platform/DynamicLibrary.h"
#include "zuv/ProgrammerDriver.h"

namespace zuv {

class TProgDLL {
public:
    // Raises EZuvError on every failure, with the library unloaded again. Every driver call
    // raises EZuvError when the driver throws.
    TProgDLL(const std::string& path, const std::string& oemName);
    // Does not turn the programmer off: the owner calls Shutdown first.
    ~TProgDLL() = default;
    TProgDLL(const TProgDLL&) = delete;
    TProgDLL& operator=(const TProgDLL&) = delete;

    // Asks the driver again while its answer is empty.
    std::string GetProgrammerName();
    // "" asks for any interface; the result is the interface found, or "" when none.
    std::string InitProgrammer(const std::string& interfaceName);
    void Shutdown();

    // Replaces the menu's captions with the driver's aux menu lines, which the caller shows
    // numbered from 1 and hands back to AuxItemClick. False without a menu or aux menu.
    bool FillAuxMenu(std::vector<std::string>* menu);
    void AuxItemClick(int32_t line);

    bool QueryDeviceSpec(const std::string& alias);
    // The texts of the device spec; "" when the driver has no valid spec for the alias.
    std::string GetAdapter(const std::string& alias);
    std::string GetAlgorithmFile(const std::string& alias);
    std::string GetFamilyModule(const std::string& alias);

    // The file-name part of the library path.
    std::string GetFileName() const;
    const std::string& LibraryPath() const { return libraryPath_; }
    // Never 0.
    int32_t ProgrammerMask() const { return programmerMask_; }
    // The driver's "THUMB100" picture as PNG bytes; empty when it has none.
    const std::vector<uint8_t>& Thumbnail() const { return thumbnail_; }

private:
    struct TDLLFunctions {
        DriverInitProgrammerFn InitP = nullptr;
        DriverGetProgrammerNameFn GetNameP = nullptr;
        DriverInitDeviceFn init_device = nullptr;
        DriverTurnOffProgrammerFn ShutdownP = nullptr;
        DriverGetErrorFn get_error = nullptr;
        DriverSetStatusModeFn set_status_mode = nullptr;
        DriverSetBufferModeFn set_buffer_mode = nullptr;
        DriverGetDeviceIdFn get_device_id = nullptr;
        DriverGetProgrammerResultFn get_programmer_result = nullptr;
        DriverGetProgrammerIdFn get_programmer_id = nullptr;
    };

    struct TSpecCache {
        bool valid = false; // set by the first valid answer
        std::string alias;
        std::string algorithmFile;
        std::string socketModule;
        std::string familyModule;
    };

    void Load(const std::string& path);
    void BindEntries();
    bool HasRequiredEntries() const;
    void SendFrameworkStruct();
    void SendOemName(const std::string& oemName);
    void LoadThumbnail();
    std::string SpecText(const std::string& alias, std::string TSpecCache::*text);
    template <class Fn> void Bind(Fn& slot, const char* name) const {
        library_.Bind(slot, name, platform::EntryLookup::Exact);
    }
    // Calls an entry point; whatever the driver throws comes out as EZuvError naming it.
    template <class Fn, class... Args> auto Call(const char* entry, Fn fn, Args... args) const;
    // "TProgDLL: <file name>", naming the driver in messages.
    std::string Source() const { return "TProgDLL: " + GetFileName(); }

    std::string libraryPath_;
    DriverSetupFrameworkFn setupFramework_ = nullptr;
    DriverFrameworkVersionFn frameworkVersion_ = nullptr;
    std::string programmerName_;
    DriverGetDeviceSpecFn getDeviceSpec_ = nullptr;
    DriverSetOemFn setOem_ = nullptr;
    platform::DynamicLibrary library_;
    TAuxMenu auxMenu_{library_, platform::EntryLookup::Exact};
    TDLLFunctions DLLFunctions;
    TSpecCache spec_;
    int32_t programmerMask_ = ZUV_DEFAULT_PROGRAMMER_MASK;
    std::vector<uint8_t> thumbnail_;
};

} // namespace zuv

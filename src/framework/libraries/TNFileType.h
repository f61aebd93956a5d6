#pragma once
// One loaded file-type library: its entry points, type name, extensions and declared
// properties. The library stays loaded until the object is deleted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/libraries/TFileTypeProp.h"
#include "platform/DynamicLibrary.h"
#include "zuv/FileTypeLibrary.h"

namespace zuv {

class TNFileType {
public:
    // Loads and binds the library and reads what it declares. Raises, with an empty message,
    // when the library does not load, lacks a required entry point, names no type or gives a
    // text without its end; raises EZuvError naming the entry point when the library throws.
    explicit TNFileType(const std::string& libraryPath);
    // Unloads the library, then stores every property's value.
    ~TNFileType();
    TNFileType(const TNFileType&) = delete;
    TNFileType& operator=(const TNFileType&) = delete;

    // False also when the library throws; GetErrorString then gives what it threw.
    bool LoadFile(const std::string& fileName, int32_t fileStart, int32_t fileEnd,
                  int32_t bufferStart, int32_t bufferEnd);
    bool SaveFile(const std::string& fileName, int32_t fileStart, int32_t fileEnd,
                  int32_t bufferStart, int32_t bufferEnd);
    // Empty for a file name the library can be handed whole; else why it cannot. A load or save
    // of such a name fails with this reason and the library is not called.
    static std::string FileNameRefusal(const std::string& fileName);
    // The reason of the last failed load or save; empty when the library cannot tell.
    std::string GetErrorString() const;

    const std::string& TypeName() const { return typeName_; }
    const std::vector<std::string>& Extensions() const { return extensions_; }
    const std::string& LibraryPath() const { return libraryPath_; }
    // "Raw(*.bin;*.dat)|*.bin;*.dat", built once.
    const std::string& GetFilterString();

    TFileTypeProp* Property(int index) const;
    int PropertyCount() const { return static_cast<int>(properties_.size()); }
    void ApplyProperties();
    void RevertProperties();
    // Reads the declared properties anew; returns how many were taken.
    int LoadProperties();

private:
    struct Entries {
        FileTypeGetTypeNameFn getTypeName = nullptr;
        FileTypeGetShortTypeFn getShortType = nullptr;
        FileTypeGetDefaultExtFn getDefaultExt = nullptr;
        FileTypeGetFrameStructVerFn getFrameStructVer = nullptr;
        FileTypeLoadFileFn loadFile = nullptr;
        FileTypeSaveFileFn saveFile = nullptr;
        FileTypeAcceptFrameStructFn acceptFrameStruct = nullptr;
        FileTypeResetPropPtrFn resetPropPtr = nullptr;
        FileTypeGetPropertyFn getProperty = nullptr;
        FileTypeGetErrorStringFn getErrorString = nullptr;
        FileTypeGetIDStringFn getIDString = nullptr;
    };

    template <class Fn, class... Args> auto Call(const char* entry, Fn fn, Args... args) const;
    // "TNFileType: <file name>", naming the library in messages.
    std::string Source() const;
    std::string TakenText(const char* entry, const char* (*fn)(), const char* what);
    bool Transfer(const char* entry, FileTypeLoadFileFn fn, const std::string& fileName,
                  int32_t fileStart, int32_t fileEnd, int32_t bufferStart, int32_t bufferEnd);
    void LoadLibrary();
    void BindEntries();
    bool HasRequiredEntries() const;
    void RefuseLibrary(const std::string& debugText, const std::string& debugCaption);
    void HandOverFramework();
    void LogLoaded();
    void TakeProperty(const PropStruct& record);

    std::string libraryPath_;
    platform::DynamicLibrary library_;
    Entries entries_;
    std::string typeName_;
    std::vector<std::string> extensions_;
    std::vector<std::unique_ptr<TFileTypeProp>> properties_;
    std::string filter_;
    // The text of what the library threw in the last load or save, if it threw.
    std::optional<std::string> failure_;
};

} // namespace zuv

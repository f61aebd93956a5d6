#pragma once
// The delivered file-type libraries as the program holds them: the home directory's File folder
// scanned into a TFileTypeList, each library handed the program's own framework structure,
// whose callbacks work on a configuration store, a log and an edit buffer installed as the
// program's globals for the object's life.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/FrameworkStructBuilder.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/log/TLog.h"
#include "platform/DynamicLibrary.h"
#include "support/LogLines.h"
#include "support/ScopedConfig.h"
#include "zuv/FileTypeLibrary.h"

namespace zuv::test {

class FileTypeWorld {
public:
    // Only lines of level 0 and 1 reach the log: what the libraries warn about.
    FileTypeWorld() : config_("Log.Level=1\r\n") {
        log_.SetDisplay(&lines_);
        Log = &log_;
        Reset(0x10000, 0xEE);
        types_ = std::make_unique<TFileTypeList>(ZUV_HOME_DIR "File");
        lines_.lines.clear(); // the log's own start line
    }
    ~FileTypeWorld() {
        types_.reset();
        VirtBuffer = nullptr;
        Log = nullptr;
    }
    FileTypeWorld(const FileTypeWorld&) = delete;
    FileTypeWorld& operator=(const FileTypeWorld&) = delete;

    // The type of the library file `library` ("IntelHex" for IntelHex.dll).
    TNFileType& Type(const std::string& library) const {
        const std::string path = std::string(ZUV_HOME_DIR) + "File/" + library + ".dll";
        for (int i = 0; i < types_->Count(); ++i) {
            if (types_->Item(i)->LibraryPath() == path)
                return *types_->Item(i);
        }
        throw std::runtime_error("no file type from " + path);
    }

    // A new edit buffer of `size` bytes, each `fill`.
    void Reset(uint32_t size, uint8_t fill) {
        buffer_ = std::make_unique<TVirtBuffer>(size);
        buffer_->Clear(fill);
        VirtBuffer = buffer_.get();
    }
    TVirtBuffer& Buffer() { return *buffer_; }
    // The whole buffer, so that a write past the expected size shows as growth.
    std::string Bytes() const {
        return std::string(reinterpret_cast<const char*>(buffer_->Data()), buffer_->Size());
    }

    // A property as the Preferences dialog stores it; the library reads it when it saves.
    void SetProperty(const std::string& typeName, const std::string& name,
                     const std::string& value) {
        config_.Config().WriteGroupString("FTProperty", typeName, name, value);
    }
    LogLines& Lines() { return lines_; }

private:
    ScopedConfig config_;
    LogLines lines_;
    TLog log_;
    std::unique_ptr<TVirtBuffer> buffer_;
    std::unique_ptr<TFileTypeList> types_;
};

// A library's C entry points, for what the program's wrapper does not show; the library is the
// module the world loaded.
class FileTypeEntries {
public:
    explicit FileTypeEntries(const std::string& library)
        : library_(std::string(ZUV_HOME_DIR) + "File/" + library + ".dll") {}

    template <class Fn> Fn Entry(const char* name) const {
        const auto fn = library_.Function<Fn>(name);
        if (!fn)
            throw std::runtime_error(std::string("missing entry point ") + name);
        return fn;
    }
    // Hands the library the program's structure for the version it asks for, or none.
    void Accept(bool withStructure = true) const {
        const FrameworkStructPtr framework =
            withStructure
                ? BuildFrameworkStruct(Entry<FileTypeGetFrameStructVerFn>("GetFrameStructVer")())
                : nullptr;
        Entry<FileTypeAcceptFrameStructFn>("AcceptFrameStruct")(framework.get());
    }

private:
    platform::DynamicLibrary library_;
};

} // namespace zuv::test

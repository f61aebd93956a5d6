#pragma once
// The library side of the file-type interface, shared by every format: the framework
// callbacks it keeps, loading and saving under the range rules, the property enumeration and
// the reason of the last failure. Nothing it does lets an exception out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "filetype/TFileFormat.h"
#include "zuv/FileTypeLibrary.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::filetype {

class TFileTypePlugin {
public:
    // The structure version whose callbacks a library reads.
    static constexpr int32_t FrameworkVersion = 6;

    explicit TFileTypePlugin(const TFileFormat& format) : format_(format) {}

    const TFileFormat& Format() const { return format_; }

    // Copies the callbacks; a missing structure or another version leaves none.
    void AcceptFramework(const FrameworkStruct* framework);
    bool Load(const char* fileName, int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
              int32_t bufferEnd);
    bool Save(const char* fileName, int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
              int32_t bufferEnd);

    void ResetProperties() { nextProperty_ = 0; }
    // Null after the last one.
    const PropStruct* NextProperty();

    const char* ErrorText() const { return error_.c_str(); }

private:
    // Runs the step, keeping the reason of a failure prefixed with the file's name.
    template <class Step> bool Attempt(const char* fileName, Step step);
    void LoadFile(const std::string& path, int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
                  int32_t bufferEnd) const;
    void SaveFile(const std::string& path, int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
                  int32_t bufferEnd) const;

    const TFileFormat& format_;
    LogMessageFn log_ = nullptr;
    PutBufferByteFn putByte_ = nullptr;
    GetBufferByteFn getByte_ = nullptr;
    GetGlobalGroupStringFn getSetting_ = nullptr;
    std::size_t nextProperty_ = 0;
    std::string error_;
};

} // namespace zuv::filetype

#pragma once
// The library side of the file-type interface, shared by every format: the framework
// callbacks it keeps, loading and saving under the range rules, the property enumeration and
// the reason of the last failure. Nothing it does lets an exception out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filetype/TFileFormat.h"
#include "filetype/TTransferRange.h"
#include "filetype/load/TFileReader.h"
#include "filetype/load/TLoadSurvey.h"
#include "zuv/FileTypeLibrary.h"
#include "zuv/FrameworkStruct.h"

namespace zuv::filetype {

class TFileTypePlugin {
public:
    // The structure version whose callbacks a library reads.
    static constexpr int32_t FrameworkVersion = 6;

    // A text file up to this size is read once into an image of its data and landed from
    // there: no more than half its size in memory, and one reading. A larger one is read twice.
    static constexpr uint64_t DefaultHeldTextLimit = 64 * 1024 * 1024;

    explicit TFileTypePlugin(const TFileFormat& format,
                             uint64_t heldTextLimit = DefaultHeldTextLimit)
        : format_(format), heldTextLimit_(heldTextLimit) {}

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
    // Lands the file all or nothing. A small text file is read once into an image of its data,
    // checked and landed; any other is read twice without holding its data: first to check the
    // whole file and where its data goes, then to land exactly the bytes that were checked,
    // giving back what it overwrote when the file turns out to have changed since it was opened.
    void LoadFile(const std::string& path, int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
                  int32_t bufferEnd) const;
    // Reads the file into the sink; raises when the file changed since it was opened.
    void ReadChecked(TFileReader& file, TRecordSink& sink, const TFileWindow& wanted) const;
    // Raises naming the lines that give `address` two values.
    [[noreturn]] void NameConflict(TFileReader& file, uint32_t address) const;
    // Each gives the notes for the log.
    std::vector<std::string> LoadHeld(TFileReader& file, const TTransferRange& range) const;
    std::vector<std::string> LoadStreamed(TFileReader& file, const TTransferRange& range) const;
    // True when the program says that it keeps what a load overwrites and gives it back itself.
    bool HostKeepsBuffer() const;
    // The second reading: lands the placed data, or, failing, gives back what it overwrote
    // unless the program does.
    void Land(TFileReader& file, const TTransferRange& range, const TLoadSurvey& survey) const;
    void SaveFile(const std::string& path, int32_t fileStart, int32_t fileEnd, int32_t bufferStart,
                  int32_t bufferEnd) const;

    const TFileFormat& format_;
    uint64_t heldTextLimit_;
    LogMessageFn log_ = nullptr;
    PutBufferByteFn putByte_ = nullptr;
    GetBufferByteFn getByte_ = nullptr;
    GetGlobalGroupStringFn getSetting_ = nullptr;
    std::size_t nextProperty_ = 0;
    std::string error_;
};

} // namespace zuv::filetype

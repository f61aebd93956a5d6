#include "filetype/TFileTypePlugin.h"

#include "filetype/FileContent.h"
#include "filetype/TFileTypeError.h"
#include "filetype/TTransferRange.h"
#include "zuv/Guard.h"
#include "zuv/LogLevels.h"

namespace zuv::filetype {

namespace {

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void TFileTypePlugin::AcceptFramework(const FrameworkStruct* framework) {
    // None, or another version, counts as a structure of empty slots.
    const FrameworkStruct none{};
    const FrameworkStruct& fs =
        framework && framework->version == FrameworkVersion ? *framework : none;
    using enum FrameworkCallback;
    log_ = FrameworkCallbackOf<LogMessageFn>(fs, FrameworkVersion, LogMessage);
    putByte_ = FrameworkCallbackOf<PutBufferByteFn>(fs, FrameworkVersion, PutBufferByte);
    getByte_ = FrameworkCallbackOf<GetBufferByteFn>(fs, FrameworkVersion, GetBufferByte);
    getSetting_ =
        FrameworkCallbackOf<GetGlobalGroupStringFn>(fs, FrameworkVersion, GetGlobalGroupString);
}

template <class Step> bool TFileTypePlugin::Attempt(const char* fileName, Step step) {
    error_.clear();
    const std::string path = fileName ? fileName : "";
    const auto keepReason = [&](const std::string& reason) {
        error_ = path.empty() ? reason : BaseName(path) + ": " + reason;
    };
    return Guarded(keepReason, false, [&] {
        if (path.empty())
            throw TFileTypeError("no file name given");
        if (!putByte_ || !getByte_)
            throw TFileTypeError("the program gave no buffer access to this file type");
        step(path);
        return true;
    });
}

bool TFileTypePlugin::Load(const char* fileName, int32_t fileStart, int32_t fileEnd,
                           int32_t bufferStart, int32_t bufferEnd) {
    return Attempt(fileName, [&](const std::string& path) {
        LoadFile(path, fileStart, fileEnd, bufferStart, bufferEnd);
    });
}

bool TFileTypePlugin::Save(const char* fileName, int32_t fileStart, int32_t fileEnd,
                           int32_t bufferStart, int32_t bufferEnd) {
    return Attempt(fileName, [&](const std::string& path) {
        SaveFile(path, fileStart, fileEnd, bufferStart, bufferEnd);
    });
}

void TFileTypePlugin::LoadFile(const std::string& path, int32_t fileStart, int32_t fileEnd,
                               int32_t bufferStart, int32_t bufferEnd) const {
    const TDataImage image = format_.Read(path);
    TTransferRange(fileStart, fileEnd, bufferStart, bufferEnd).Load(image, putByte_);
    for (const std::string& note : image.Notes()) {
        if (log_)
            log_((BaseName(path) + ": " + note).c_str(), LogWarning);
    }
}

void TFileTypePlugin::SaveFile(const std::string& path, int32_t fileStart, int32_t fileEnd,
                               int32_t bufferStart, int32_t bufferEnd) const {
    const TTransferRange range(fileStart, fileEnd, bufferStart, bufferEnd);
    const std::vector<uint8_t> data = range.Gather(getByte_);
    const TPropertyValues properties(getSetting_, format_.TypeName());
    const std::string content = format_.Write(data, range.FileStart(), properties);
    WriteWholeFile(path, content, format_.FileOffset(range.FileStart()));
}

const PropStruct* TFileTypePlugin::NextProperty() {
    const auto properties = format_.Properties();
    return nextProperty_ < properties.size() ? &properties[nextProperty_++] : nullptr;
}

} // namespace zuv::filetype

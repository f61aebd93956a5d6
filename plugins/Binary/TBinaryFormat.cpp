// Raw binary files: the file's bytes themselves, file addresses being byte offsets.
#include <string>

#include "filetype/TFileFormat.h"
#include "filetype/TFileTypeError.h"
#include "filetype/TTransferRange.h"

namespace zuv::filetype {

namespace {

class TBinaryFormat : public TFileFormat {
public:
    const char* TypeName() const override { return "Binary"; }
    const char* ShortType() const override { return "BIN"; }
    const char* Extensions() const override { return "bin"; }
    const char* IdString() const override { return "raw binary files, byte offset = address"; }

    TDataImage Read(std::vector<uint8_t>&& content) const override {
        if (content.size() > MaxFileAddress + 1)
            throw TFileTypeError("the file is larger than 4 GiB");
        return TDataImage::FromBytes(std::move(content));
    }

    std::string Write(std::span<const uint8_t> data, uint32_t,
                      const TPropertyValues&) const override {
        return std::string(data.begin(), data.end());
    }

    uint64_t FileOffset(uint32_t address) const override { return address; }
};

} // namespace

const TFileFormat& ThisFileFormat() {
    static const TBinaryFormat format;
    return format;
}

} // namespace zuv::filetype

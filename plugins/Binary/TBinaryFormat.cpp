// Raw binary files: the file's bytes themselves, file addresses being byte offsets.
#include <memory>
#include <string>

#include "filetype/TFileFormat.h"
#include "filetype/TFileReader.h"
#include "filetype/TFileTypeError.h"
#include "filetype/TTransferRange.h"

namespace zuv::filetype {

namespace {

constexpr std::size_t ChunkSize = 1024 * 1024;

void RequireFileSize(uint64_t size) {
    if (size > MaxFileAddress + 1)
        throw TFileTypeError("the file is larger than 4 GiB");
}

class TBinaryFormat : public TFileFormat {
public:
    const char* TypeName() const override { return "Binary"; }
    const char* ShortType() const override { return "BIN"; }
    const char* Extensions() const override { return "bin"; }
    const char* IdString() const override { return "raw binary files, byte offset = address"; }

    TDataImage Read(const std::string& path) const override {
        TFileReader file(path);
        RequireFileSize(file.Size());
        TDataImage image;
        image.Reserve(file.Size());
        const std::unique_ptr<char[]> chunk(new char[ChunkSize]);
        uint64_t address = 0;
        while (const std::size_t got = file.Read(chunk.get(), ChunkSize)) {
            RequireFileSize(address + got); // it may have grown since it was opened
            image.Data(0, static_cast<uint32_t>(address),
                       reinterpret_cast<const uint8_t*>(chunk.get()), got);
            address += got;
        }
        return image;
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

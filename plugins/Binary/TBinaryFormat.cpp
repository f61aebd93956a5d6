/*
 * Presents raw binary files as a file format in which each byte's offset in the file is its
 * address, through one shared instance that BinaryFormat hands out. KnownData reports the whole
 * file as a single window. Read passes only the wanted part of that window to the record sink, in
 * chunks of ChunkSize bytes. Write copies a byte source to block output, and FileOffset maps an
 * address to the same offset.
 */
#include "Binary/TBinaryFormat.h"

#include <algorithm>
#include <memory>
#include <string>

#include "filetype/TFileTypeError.h"
#include "filetype/TTransferRange.h"

namespace zuv::filetype {

namespace {

constexpr std::size_t ChunkSize = 1024 * 1024;

class TBinaryFormat : public TFileFormat {
public:
    const char* TypeName() const override { return "Binary"; }
    const char* ShortType() const override { return "BIN"; }
    const char* Extensions() const override { return "bin"; }
    const char* IdString() const override { return "raw binary files, byte offset = address"; }

    // Byte offsets, as the file had them when it was opened.
    std::optional<TFileWindow> KnownData(const TFileReader& file) const override {
        // A file whose last offset would be larger than MaxFileAddress could not be addressed, so
        // it is refused rather than loaded in part.
        if (file.Size() > MaxFileAddress + 1)
            throw TFileTypeError("the file is larger than 4 GiB");
        // An empty file gets a default window, because Size() - 1 would wrap to the largest value.
        if (file.Size() == 0)
            return TFileWindow{};
        return TFileWindow{0, file.Size() - 1};
    }

    // Only the bytes wanted are read: a large file loaded in part costs no more than its part.
    void Read(TFileReader& file, TRecordSink& sink, const TFileWindow& wanted) const override {
        // The window is clamped to the file's last byte: wanting 0 to FFFFh of a 100h-byte file
        // reads 0 to FFh. For an empty file, the check on the next line returns before last is
        // used.
        const uint64_t last = std::min(wanted.last, file.Size() - 1);
        if (file.Size() == 0 || wanted.Empty() || wanted.first > last)
            return;
        file.Seek(wanted.first);
        const std::unique_ptr<char[]> chunk(new char[ChunkSize]);
        for (uint64_t address = wanted.first; address <= last;) {
            // A span of 2.5 MiB goes out as chunks of 1 MiB, 1 MiB and 0.5 MiB, each at its own
            // start address.
            const auto count =
                static_cast<std::size_t>(std::min<uint64_t>(ChunkSize, last - address + 1));
            // A short read still passes the bytes it got before the loop stops.
            const std::size_t got = file.Read(chunk.get(), count);
            sink.Data(0, static_cast<uint32_t>(address),
                      reinterpret_cast<const uint8_t*>(chunk.get()), got);
            if (got < count)
                return; // cut short since it was opened, which the load finds out
            address += got;
        }
    }

    void Write(const TByteSource& data, uint32_t, const TPropertyValues&,
               TBlockOutput& out) const override {
        const uint64_t size = data.Size();
        for (uint64_t done = 0; done < size;) {
            // Each pass reserves room for at most DefaultBlockSize bytes, fills it straight from
            // the source and commits exactly that many with Advance.
            const auto count = static_cast<std::size_t>(
                std::min<uint64_t>(TBlockOutput::DefaultBlockSize, size - done));
            data.Read(done, reinterpret_cast<uint8_t*>(out.Room(count)), count);
            out.Advance(count);
            done += count;
        }
    }

    uint64_t FileOffset(uint32_t address) const override { return address; }
};

} // namespace

const TFileFormat& BinaryFormat() {
    // A function-local static is built once, on first use, and every caller shares it.
    static const TBinaryFormat format;
    return format;
}

} // namespace zuv::filetype

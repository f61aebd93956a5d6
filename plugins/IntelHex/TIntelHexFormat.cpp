// Intel HEX files.
#include <array>
#include <string>

#include "IntelHex/IntelHex.h"
#include "filetype/RecordImage.h"
#include "filetype/TFileFormat.h"

namespace zuv::filetype {

namespace {

const std::array<PropStruct, 1> properties = {
    MakeProperty("RecordLength", "Record length",
                 "Data bytes in each record of a saved file, 1 to 255.", ZUV_PROP_INT, "", "16"),
};

class TIntelHexFormat : public TFileFormat {
public:
    const char* TypeName() const override { return "Intel HEX"; }
    const char* ShortType() const override { return "HEX"; }
    const char* Extensions() const override { return "hex,ihx"; }
    const char* IdString() const override {
        return "Intel HEX, 16-bit and extended segment and linear addresses";
    }
    std::span<const PropStruct> Properties() const override { return properties; }

    TDataImage Read(const std::string& path) const override {
        return ReadRecordImage(TTextSource::File(path), ReadIntelHex);
    }

    std::string Write(std::span<const uint8_t> data, uint32_t address,
                      const TPropertyValues& values) const override {
        return FormatIntelHex(data, address,
                              values.Number(properties[0], 1, IntelHexMaxRecordLength));
    }
};

} // namespace

const TFileFormat& ThisFileFormat() {
    static const TIntelHexFormat format;
    return format;
}

} // namespace zuv::filetype

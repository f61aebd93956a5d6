/*
 * Presents Intel HEX as a TFileFormat. Loading hands each file to ReadIntelHex through
 * ReadRecords, and saving passes the RecordLength property to WriteIntelHex. IntelHexFormat
 * returns one function-local static instance, so every caller shares the same object.
 */
#include <array>
#include <string>

#include "IntelHex/TIntelHexFormat.h"

#include "IntelHex/IntelHex.h"
#include "filetype/TFileFormat.h"
#include "filetype/load/RecordImage.h"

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

    void Read(TFileReader& file, TRecordSink& sink, const TFileWindow&) const override {
        ReadRecords(file, sink, ReadIntelHex);
    }

    void Write(const TByteSource& data, uint32_t address, const TPropertyValues& values,
               TBlockOutput& out) const override {
        // properties[0] is the only property, RecordLength. Number gets the range 1 to
        // IntelHexMaxRecordLength (255), the most that a record's one-byte length field can
        // express.
        WriteIntelHex(data, address, values.Number(properties[0], 1, IntelHexMaxRecordLength), out);
    }
};

} // namespace

const TFileFormat& IntelHexFormat() {
    static const TIntelHexFormat format;
    return format;
}

} // namespace zuv::filetype

/*
 * Presents Motorola S-records as a TFileFormat. Loading hands files to ReadSRecord through
 * ReadRecords. Saving turns the RecordLength and AddressWidth properties into WriteSRecord's
 * length and TAddressWidth arguments. SRecordFormat returns one function-local static instance
 * that every caller shares.
 */
#include "SRecord/TSRecordFormat.h"

#include <array>
#include <string>
#include <strings.h>

#include "SRecord/SRecord.h"
#include "filetype/TFileFormat.h"
#include "filetype/TFileTypeError.h"
#include "filetype/load/RecordImage.h"

namespace zuv::filetype {

namespace {

// These are positions in `properties`, so entries are looked up by name rather than by bare index.
// The order here must match the array.
enum PropertyIndex { RecordLength, AddressWidth };

const std::array<PropStruct, 2> properties = {
    MakeProperty("RecordLength", "Record length",
                 "Data bytes in each record of a saved file, 1 to 250.", ZUV_PROP_INT, "", "16"),
    MakeProperty("AddressWidth", "Address width",
                 "Data records of a saved file: S1 (16-bit), S2 (24-bit) or S3 (32-bit "
                 "addresses); auto takes the smallest that holds every address.",
                 ZUV_PROP_CHOICE, "auto,S1,S2,S3", "auto"),
};

// Compares without regard to case, so "s2" and "AUTO" are both accepted. Any other text throws an
// error that lists the valid choices.
TAddressWidth ParseAddressWidth(const std::string& text) {
    static constexpr std::pair<const char*, TAddressWidth> names[] = {
        {"auto", TAddressWidth::Auto},
        {"S1", TAddressWidth::S1},
        {"S2", TAddressWidth::S2},
        {"S3", TAddressWidth::S3},
    };
    for (const auto& [name, width] : names) {
        if (strcasecmp(text.c_str(), name) == 0)
            return width;
    }
    throw TFileTypeError("the property \"Address width\" is \"" + text +
                         "\", not one of auto, S1, S2, S3");
}

class TSRecordFormat : public TFileFormat {
public:
    const char* TypeName() const override { return "Motorola S-Record"; }
    const char* ShortType() const override { return "SREC"; }
    const char* Extensions() const override { return "s19,s28,s37,srec,mot"; }
    const char* IdString() const override {
        return "Motorola S-records with 16-, 24- and 32-bit addresses";
    }
    std::span<const PropStruct> Properties() const override { return properties; }

    void Read(TFileReader& file, TRecordSink& sink, const TFileWindow&) const override {
        ReadRecords(file, sink, ReadSRecord);
    }

    void Write(const TByteSource& data, uint32_t address, const TPropertyValues& values,
               TBlockOutput& out) const override {
        // The range ends at 250, the S3 limit. That value also lies within what S1 and S2 allow,
        // so any chosen width can hold the length.
        const unsigned length = values.Number(properties[RecordLength], 1, SRecordMaxRecordLength);
        WriteSRecord(data, address, length,
                     ParseAddressWidth(values.Text(properties[AddressWidth])), out);
    }
};

} // namespace

const TFileFormat& SRecordFormat() {
    static const TSRecordFormat format;
    return format;
}

} // namespace zuv::filetype

/*
 * Holds the fixed device table, where each row pairs a DevRec with its region table and security
 * register, and keeps the selected row and an enumeration cursor as file-level state. Row lookups
 * go through std::array::at, so a row outside the table throws std::out_of_range. FindDeviceRow
 * scans every row. NextDeviceRecord hands out one record per call until ResetDeviceCursor starts
 * it over.
 */
#include "devlib/DevRec.h"

#include <array>

#include "devlib/TextHelpers.h"
#include "zuv/RecordField.h"

namespace zuv::devlib {

namespace {

// An ExpectedID of this value makes CheckDeviceID accept the device without reading its ID.
constexpr int64_t kNoIdCheck = -1;

// A maker's combined entry in the table, and the two names it is listed and selected under.
struct CombinedManufacturer {
    const char* combined;
    const char* first;
    const char* second;
};

// CombinedOf compares the combined name exactly, case included, while ManufacturerMatches compares
// the two halves without case.
constexpr std::array<CombinedManufacturer, 2> kCombined{{
    {"SGS/ST", "SGS Thomson", "ST Microelectronics"},
    {"Philips/Signetics", "Philips", "Signetics"},
}};

struct Row {
    DevRec record;
    DeviceRegionTable regions;
    SecurityRegisterRecord security;
};

constexpr DeviceRegionTable kC9ARegions{
    3, {0, 0, 0}, {0x0020, 0x0100, 0x3FF0}, {0x004F, 0x3EFF, 0x3FFF}};
constexpr SecurityRegisterRecord kC9ASecurity{0x80, 0, 0, 0x3FF1, 0x3FF1};

DevRec C9A(const char* manufacturer, const char* package, int32_t pins, int64_t id) {
    DevRec r{};
    r.RecType = ZUV_DEVREC_TYPE_MASKED;
    // Only maker, package, pins and ID differ between rows built here. DeviceSize 0x4000 gives
    // PassesCommonStart a last address of 0x3FFF, which is where the third region ends.
    zuv::SetRecordField(r.DeviceName, kC9AName);
    zuv::SetRecordField(r.Manufacturer, manufacturer);
    zuv::SetRecordField(r.DeviceType, "Micro");
    r.WordBits = 8;
    r.DeviceSize = 0x4000;
    zuv::SetRecordField(r.Package, package);
    r.PinCount = pins;
    r.ExpectedID = id;
    zuv::SetRecordField(r.Alias, "68HC705C9A_DIP");
    r.ProgrammerMask = 4;
    return r;
}

const std::array Table{
    Row{C9A("Motorola", "Dip", 40, kNoIdCheck), kC9ARegions, kC9ASecurity},
#ifdef ZUV_DEVLIB_TEST_ROWS
    // Rows that only the test build carries, so the device-ID check and the combined
    // manufacturers run against the demo programmer.
    Row{C9A("Motorola", "Plcc", 44, ZUV_DEVLIB_TEST_ID), kC9ARegions, kC9ASecurity},
    Row{C9A("SGS/ST", "Qfp", 44, kNoIdCheck), kC9ARegions, kC9ASecurity},
#endif
};

// Starts at 0, so the first row counts as selected before any SetSelectedRow call.
int32_t Selected = 0;
int32_t Cursor = 0;
// The combined maker whose second half the next call hands out, or null.
const CombinedManufacturer* PendingSecondHalf = nullptr;
// The one buffer behind every split record. The pointer NextDeviceRecord returns for a combined
// row is overwritten by the next such call, so a caller that needs both halves copies the first.
DevRec SplitRecord;

const CombinedManufacturer* CombinedOf(std::string_view manufacturer) {
    for (const CombinedManufacturer& c : kCombined)
        if (manufacturer == c.combined)
            return &c;
    return nullptr;
}

const DevRec* SplitCopy(const DevRec& row, const char* manufacturer) {
    SplitRecord = row;
    zuv::SetRecordField(SplitRecord.Manufacturer, manufacturer);
    return &SplitRecord;
}

bool ManufacturerMatches(std::string_view asked, std::string_view row) {
    if (EqualsNoCase(asked, row))
        return true;
    const CombinedManufacturer* combined = CombinedOf(row);
    return combined &&
           (EqualsNoCase(asked, combined->first) || EqualsNoCase(asked, combined->second));
}

} // namespace

int32_t DeviceCount() {
    return static_cast<int32_t>(Table.size());
}

const DevRec& DeviceRecord(int32_t row) {
    return Table.at(row).record;
}

const DeviceRegionTable& RegionTable(int32_t row) {
    return Table.at(row).regions;
}

const SecurityRegisterRecord& SecurityRegister(int32_t row) {
    return Table.at(row).security;
}

int32_t SelectedRow() {
    return Selected;
}

void SetSelectedRow(int32_t row) {
    Selected = row;
}

int32_t FindDeviceRow(std::string_view name, std::string_view manufacturer,
                      std::string_view package, int32_t pins, int32_t bits) {
    int32_t found = -1;
    // A later match replaces an earlier one, so the result is the last matching row. For example,
    // asking for "st microelectronics" finds an "SGS/ST" row.
    for (int32_t row = 0; row < DeviceCount(); ++row) {
        const DevRec& r = DeviceRecord(row);
        if (ManufacturerMatches(manufacturer, RecordFieldText(r.Manufacturer)) &&
            EqualsNoCase(name, RecordFieldText(r.DeviceName)) &&
            EqualsNoCase(package, RecordFieldText(r.Package)) && pins == r.PinCount &&
            bits == r.WordBits)
            found = row;
    }
    return found;
}

bool IsDeviceNamed(int32_t row, std::string_view name) {
    return row >= 0 && RecordFieldText(DeviceRecord(row).DeviceName) == name;
}

const DevRec* NextDeviceRecord() {
    if (Cursor >= DeviceCount())
        return nullptr;
    const DevRec& row = DeviceRecord(Cursor);
    // A combined row takes two calls. The first hands out a copy under the first maker and leaves
    // Cursor on the row. The second hands out the second maker and only then moves on.
    if (PendingSecondHalf) {
        const DevRec* half = SplitCopy(row, PendingSecondHalf->second);
        PendingSecondHalf = nullptr;
        ++Cursor;
        return half;
    }
    const CombinedManufacturer* combined = CombinedOf(RecordFieldText(row.Manufacturer));
    if (!combined) {
        ++Cursor;
        return &row;
    }
    PendingSecondHalf = combined;
    return SplitCopy(row, combined->first);
}

void ResetDeviceCursor() {
    Cursor = 0;
    PendingSecondHalf = nullptr;
}

} // namespace zuv::devlib

#pragma once
// The device table: one DevRec per device, and beside each its address regions and its
// security register. Also the selection and enumeration state that goes with it.
#include <cstdint>
#include <string_view>

#include "zuv/DeviceLibrary.h"

namespace zuv::devlib {

inline constexpr int kMaxRegions = 5;

// The delivered device: the only one with a security register to clear and set, a device
// checksum and the Auto Secure option.
inline constexpr std::string_view kC9AName = "68HC705C9A";

// Start and end are device addresses, both included; each region has its own programmer mode.
struct DeviceRegionTable {
    uint8_t Count;
    uint8_t Mode[kMaxRegions];
    int32_t Start[kMaxRegions];
    int32_t End[kMaxRegions];
};

struct SecurityRegisterRecord {
    uint8_t Mask;
    uint8_t ReadMode;
    uint8_t ProgramMode;
    int32_t Start;
    int32_t End;
};

int32_t DeviceCount();
const DevRec& DeviceRecord(int32_t row);
const DeviceRegionTable& RegionTable(int32_t row);
const SecurityRegisterRecord& SecurityRegister(int32_t row);

// -1 while no device is selected; the first row counts as selected after load.
int32_t SelectedRow();
void SetSelectedRow(int32_t row);
// The last row that matches, or -1. Combined manufacturers match either maker's name.
int32_t FindDeviceRow(std::string_view name, std::string_view manufacturer,
                      std::string_view package, int32_t pins, int32_t bits);
bool IsDeviceNamed(int32_t row, std::string_view name);

// Enumeration: a row with a combined manufacturer is handed out twice, once per maker.
const DevRec* NextDeviceRecord();
void ResetDeviceCursor();

} // namespace zuv::devlib

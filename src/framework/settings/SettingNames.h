#pragma once
// The settings that the program and the delivered device library read or write by name, each
// written once: its section and key, as the session file holds it ("Device.AutoSelect=...").
// Settings under the group HiddenGroup live for the session only. A file type's property values
// live under ZUV_PROPERTY_GROUP (zuv/FileTypeLibrary.h), which the libraries read too.
namespace zuv {

struct SettingName {
    const char* Section;
    const char* Key;
};

namespace setting {

inline constexpr const char* HiddenGroup = "Hidden";

inline constexpr SettingName BufferEditFormVisible{"BufferEditForm", "Visible"};
inline constexpr SettingName DebugFormEnable{"DebugForm", "Enable"};
inline constexpr SettingName DeviceAutoSelect{"Device", "AutoSelect"};
inline constexpr SettingName DeviceByteSwap{"Device", "ByteSwap"}; // hidden
inline constexpr SettingName DeviceSuppressBlankcheck{"Device", "SuppressBlankcheck"};
inline constexpr SettingName DeviceSuppressDeviceID{"Device", "SuppressDeviceID"};
inline constexpr SettingName DeviceSuppressEraseBlankcheck{"Device", "SuppressEraseBlankcheck"};
inline constexpr SettingName DeviceSuppressManufacturerID{"Device", "SuppressManufacturerID"};
inline constexpr SettingName DeviceSuppressSuccessfulMessage{"Device", "SuppressSuccessfulMessage"};
inline constexpr SettingName DeviceSuppressVerify{"Device", "SuppressVerify"};
inline constexpr SettingName FileConfirms{"File", "Confirms"};
inline constexpr SettingName FileSuppressSuccessDialog{"File", "SuppressSuccessDialog"};
inline constexpr SettingName FileUnixEolStyle{"File", "UnixEolStyle"};
inline constexpr SettingName GlobalDebug{"Global", "Debug"};
inline constexpr SettingName GlobalNoConfirm{"Global", "NoConfirm"};
inline constexpr SettingName LastProgrammerDLLName{"LastProgrammer", "DLLName"};
inline constexpr SettingName LastProgrammerInterface{"LastProgrammer", "Interface"};
inline constexpr SettingName LogLevel{"Log", "Level"};
inline constexpr SettingName PrefsShowNote{"Prefs", "ShowNote"};
inline constexpr SettingName RecentFillString{"MostRecentlyUsed", "FillString"};
inline constexpr SettingName RecentLoadFileName{"MostRecentlyUsed", "LoadFileName"};
// The last saved file; the earlier ones are under this key followed by 1, 2, ...
inline constexpr SettingName RecentSaveFileName{"MostRecentlyUsed", "SaveFileName"};
inline constexpr SettingName RecentSearchString{"MostRecentlyUsed", "SearchString"};
inline constexpr SettingName ReloadSuppressLoadfile{"Reload", "SuppressLoadfile"};
inline constexpr SettingName SuppressByteSwap{"Suppress", "ByteSwap"};             // hidden
inline constexpr SettingName SuppressDevicePointers{"Suppress", "DevicePointers"}; // hidden
inline constexpr SettingName UserAbortAllowSkipBlankChk{"UserAbort", "AllowSkipBlankChk"};
inline constexpr SettingName UserAbortAllowUpdateBuffer{"UserAbort", "AllowUpdateBuffer"};

} // namespace setting

} // namespace zuv

// The exported entry points of device enumeration, selection and the device operations, and
// the library's exit code.
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "devlib/AutoSecurity.h"
#include "devlib/DevFunctions.h"
#include "devlib/DevRec.h"
#include "devlib/DevRevisions.h"
#include "devlib/DevStart.h"
#include "devlib/Framewk.h"
#include "devlib/Programr.h"
#include "devlib/TextHelpers.h"
#include "framework/settings/SettingNames.h"
#include "platform/MessageBox.h"
#include "zuv/DeviceLibrary.h"
#include "zuv/Guard.h"
#include "zuv/RecordField.h"
#include "zuv/Results.h"

namespace zuv::devlib {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// Shows the failure in a message box as well as logging it at severe level.
void ReportSelectionFailure(const std::string& text) {
    platform::ShowMessageBox(text, "Device Selection", MsgButtons::Ok, MsgIcon::Error);
    FrameworkLog(text, LogSevere);
}

// The library revision goes out at verbose level; the revisions of its parts go out only at debug
// level.
void LogRevisions() {
    FrameworkLog(std::string("Device Library File ") + kLibraryRevision, LogVerbose);
    FrameworkLog(std::string("DevStart_Version ") + kDevStartRevision, LogDebug);
    FrameworkLog(std::string("DevRec_Version ") + kDevRecRevision, LogDebug);
    FrameworkLog(std::string("Framewk_Version ") + kFramewkRevision, LogDebug);
    FrameworkLog(std::string("Programr_Version ") + kProgramrRevision, LogDebug);
    FrameworkLog(std::string("DevEnd_Version ") + kDevEndRevision, LogDebug);
}

// Prepares the programmer for the row; true when the driver accepted the device.
bool InitialiseDevice(int32_t row, std::string_view name, std::string_view manufacturer,
                      std::string_view package, int32_t pins) {
    // The driver is initialised with the record's Alias, not with the name that was asked for.
    const DevRec& device = DeviceRecord(row);
    const std::string alias(RecordFieldText(device.Alias));
    FrameworkLog("Device Alias - " + alias, LogVerbose);
    // The value ProgInitDevice writes through its third argument is not used.
    int32_t unused = 0;
    if (!DeviceOk(ProgInitDevice(alias.c_str(), 1, &unused))) {
        ReportSelectionFailure("Device Algorithm - " + std::string(manufacturer) + " " +
                               std::string(name) + " Failed to Initialize");
        return false;
    }
    FrameworkLog("Device Selection - " + UpperCase(manufacturer) + " " + UpperCase(name) + " " +
                     UpperCase(package) + std::to_string(pins),
                 LogWarning);
    // The buffer mode follows the record's word width.
    ProgSetBufferMode(device.WordBits, 0);
    return true;
}

int32_t Select(std::string_view name, std::string_view manufacturer, std::string_view package,
               int32_t pins, int32_t bits) {
    const int32_t row = FindDeviceRow(name, manufacturer, package, pins, bits);
    // The row is stored even when negative, so later calls see that no device is selected.
    SetSelectedRow(row);
    bool ready = false;
    if (row < 0)
        ReportSelectionFailure("Device Selection - " + std::string(manufacturer) + " " +
                               std::string(name) + " Failed");
    else
        ready = InitialiseDevice(row, name, manufacturer, package, pins);
    // Device pointers are suppressed and the splits are cleared only for a device the driver
    // accepted.
    if (ready) {
        FrameworkPutHiddenBoolean(setting::SuppressDevicePointers, true);
        FrameworkSetSplits(0, 0);
    }
    // Byte swapping is turned off on every selection, whether it succeeds or not.
    FrameworkPutHiddenBoolean(setting::SuppressByteSwap, false);
    // After a failed selection, DeviceOperation refuses to run until a later selection succeeds.
    ArmDeviceOperations(ready);
    // A newly accepted device starts with Auto Secure off.
    if (ready)
        SetAutoSecure(false);
    LogRevisions();
    return BoolResult(ready);
}

// The line that follows a successful operation.
int32_t WithResultLine(int32_t result) {
    // The result passes through unchanged; only a success adds the logged result line.
    if (DeviceOk(result))
        LogLastResult();
    return result;
}

int32_t BufferOperation(int32_t start, int32_t end, uint8_t* buffer, OperationMode mode) {
    // The operation itself covers every region of the selected row's table; start and end are only
    // checked here.
    if (!buffer || !PassesCommonStart(start, end))
        return ZUV_DEVICE_FAILED;
    return WithResultLine(DeviceOperation(buffer, mode, SelectedRow(), true));
}

// Asks the user whether to go on after a failed blank check; true only on Yes.
bool UserProgramsNonBlankDevice() {
    FrameworkLog("Blank Check Failed", LogWarning);
    const int answer =
        platform::ShowMessageBox("Device is NOT Blank - Do You Wish to Continue?",
                                 "Programmer Warning", MsgButtons::YesNo, MsgIcon::Question);
    if (answer != platform::IdYes)
        return false;
    FrameworkLog("Notice: Programming a non Blank Device", LogWarning);
    return true;
}

// Sets the security bit of the device after it has been programmed.
int32_t SecureDevice(int32_t row) {
    // Reads the security register into value, ORs in the mask and programs it back, so the
    // register's other bits keep what the device held.
    const SecurityRegisterRecord& security = SecurityRegister(row);
    FrameworkLog("Reading the security register", LogGeneral);
    uint8_t value = 0;
    const int32_t read = ReportResult(
        "Read", ProgReadDevice(security.ReadMode, security.Start, security.End, &value));
    // A failed read stops before anything is programmed.
    if (!DeviceOk(read))
        return read;
    value |= security.Mask;
    FrameworkLog("Programing the security register", LogGeneral);
    return ReportResult(
        "Program", ProgProgramDevice(security.ProgramMode, security.Start, security.End, &value));
}

int32_t Program(int32_t start, int32_t end, uint8_t* buffer) {
    const int32_t row = SelectedRow();
    if (row < 0 || !buffer || !CheckDeviceID(row))
        return ZUV_DEVICE_FAILED;
    // DeviceSize - 1 is passed as the last device address: for a size of 0x8000 that is 0x7FFF.
    if (!DeviceOk(CheckDeviceRange(start, end, DeviceRecord(row).DeviceSize - 1)))
        return ZUV_DEVICE_FAILED;
    ProgSetStatusMode(0);
    // The blank check runs without its own report unless it is suppressed. On failure the user
    // decides, and No fails the whole program step.
    if (!FrameworkGetBoolean(setting::DeviceSuppressBlankcheck) &&
        !DeviceOk(DeviceOperation(nullptr, ModeBlankCheck, row, false)) &&
        !UserProgramsNonBlankDevice())
        return ZUV_DEVICE_FAILED;
    // The zero is written into the caller's buffer, which keeps it after the call.
    if (IsDeviceNamed(row, kC9AName))
        buffer[SecurityRegister(row).Start] = 0; // programmed unsecured; Auto Secure sets it
    int32_t result = DeviceOperation(buffer, ModeProgram, row, true);
    // A failed program step gives ZUV_DEVICE_FAILED rather than the driver's code. When verify is
    // suppressed, result stays the program step's result.
    if (!DeviceOk(result))
        return ZUV_DEVICE_FAILED;
    if (!FrameworkGetBoolean(setting::DeviceSuppressVerify))
        result = DeviceOperation(buffer, ModeVerify, row, true);
    // Securing runs only after the program step, and the verify when it ran, have succeeded.
    if (DeviceOk(result) && AutoSecureEnabled())
        result = SecureDevice(row);
    return result;
}

int32_t Checksum(int32_t start, int32_t end, int32_t* checksum) {
    if (!checksum || !PassesCommonStart(start, end))
        return ZUV_DEVICE_FAILED;
    const int32_t row = SelectedRow();
    // A checksum read is offered only for the kC9AName device; any other row fails.
    if (!IsDeviceNamed(row, kC9AName))
        return ZUV_DEVICE_FAILED;
    // The scratch buffer of the device's size takes the data read. The sum comes from what
    // DeviceOperation stored, and it is 0 when no valid sum was stored.
    std::vector<uint8_t> scratch(static_cast<size_t>(DeviceRecord(row).DeviceSize), 0);
    const int32_t result = DeviceOperation(scratch.data(), ModeChecksum, row, true);
    *checksum = static_cast<int32_t>(TakeStoredChecksum().sum);
    return result;
}

int32_t LastChecksum(int32_t start, int32_t end, int32_t* checksum) {
    if (!checksum || !PassesCommonStart(start, end))
        return ZUV_DEVICE_FAILED;
    // A valid sum from the last operation is used once and cleared. Otherwise the driver is asked
    // for the checksum of start..end.
    const StoredChecksum stored = TakeStoredChecksum();
    if (stored.valid) {
        *checksum = static_cast<int32_t>(stored.sum);
        return ZUV_DEVICE_OK;
    }
    return DeviceResult(DriverOk(ProgChecksumDevice(0, start, end, checksum, 0)));
}

int32_t BufferChecksum(int32_t start, int32_t end, int32_t* checksum, const uint8_t* buffer) {
    if (!checksum || !buffer || !PassesCommonStart(start, end))
        return ZUV_DEVICE_FAILED;
    // Adds the buffer bytes of each region in the selected row's table, at most kMaxRegions of
    // them, wrapping modulo 2^32. For example, bytes 0xFF and 0x01 in region 0..1 give 0x100.
    const DeviceRegionTable& regions = RegionTable(SelectedRow());
    uint32_t sum = 0;
    for (int i = 0; i < regions.Count && i < kMaxRegions; ++i)
        for (int32_t address = regions.Start[i]; address <= regions.End[i]; ++address)
            sum += buffer[address];
    *checksum = static_cast<int32_t>(sum);
    return ZUV_DEVICE_OK;
}

int32_t SelectedValue(int32_t DevRec::*field) {
    const int32_t row = SelectedRow();
    // Reads the field of the selected record through a pointer to member; gives 0 when no device
    // is selected.
    return row < 0 ? 0 : DeviceRecord(row).*field;
}

// The guard of a device operation: what its body, or the driver it calls, throws fails the
// operation and is reported under the operation's name, as a driver's failure is.
template <std::invocable Body> int32_t GuardedOperation(OperationMode mode, Body&& body) {
    // Failures are reported under the mode's name from the operation table, such as "Program".
    const auto report = [mode](const std::string& reason) {
        ReportOperationFailure(OperationName(mode), reason);
    };
    // StartOperationReport runs inside the guard, before the body; anything thrown gives
    // ZUV_DEVICE_FAILED.
    return Guarded(report, ZUV_DEVICE_FAILED, [&] {
        StartOperationReport();
        return body();
    });
}

} // namespace

} // namespace zuv::devlib

using namespace zuv::devlib;
using zuv::Guarded;

namespace {
constexpr int32_t kDllVersion = 1;
}

// Also restarts device and function enumeration and leaves no device selected.
int32_t get_dll_version() {
    Guarded([] {
        ResetDeviceCursor();
        ResetMiscFunct();
        SetSelectedRow(-1);
    });
    return kDllVersion;
}

int32_t SelectDevice(const char* name, const char* manufacturer, const char* package, int32_t pins,
                     int32_t wordBits) {
    // The C strings go through InputText; anything thrown gives ZUV_FALSE.
    return Guarded(ZUV_FALSE, [&] {
        return Select(InputText(name), InputText(manufacturer), InputText(package), pins, wordBits);
    });
}

const DevRec* GetNextDevice() {
    // Continues from the enumeration cursor; ResetDeviceRecordPtr starts the list over.
    return Guarded(nullptr, [] { return NextDeviceRecord(); });
}

void ResetDeviceRecordPtr() {
    Guarded([] { ResetDeviceCursor(); });
}

int32_t GetDeviceSize() {
    return Guarded(0, [] {
        const int32_t size = SelectedValue(&DevRec::DeviceSize);
        // A size of 0x8000 is logged as 00008000h; the size is 0 when no device is selected.
        FrameworkLog("Function GetDeviceSize returned - " + Hex(static_cast<uint32_t>(size), 8) +
                         "h",
                     LogDebug);
        return size;
    });
}

int32_t GetDeviceWordSize() {
    return Guarded(0, [] {
        const int32_t bits = SelectedValue(&DevRec::WordBits);
        FrameworkLog("Function GetDeviceWordSize returned - " + std::to_string(bits), LogDebug);
        return bits;
    });
}

int32_t GetEraseValue() {
    // The same value stands for each byte when a blank check adds up its checksum.
    return kEraseValue;
}

int32_t GetBufferChecksum(int32_t start, int32_t end, int32_t* checksum, uint8_t* buffer) {
    // These two run under plain Guarded, so a failure produces no operation report.
    return Guarded(ZUV_DEVICE_FAILED, [&] { return BufferChecksum(start, end, checksum, buffer); });
}

int32_t GetLastChecksum(int32_t start, int32_t end, int32_t* checksum) {
    return Guarded(ZUV_DEVICE_FAILED, [&] { return LastChecksum(start, end, checksum); });
}

int32_t ChecksumDevice(int32_t start, int32_t end, int32_t* checksum) {
    // Runs under the Checksum mode's report.
    return GuardedOperation(ModeChecksum,
                            [&] { return WithResultLine(Checksum(start, end, checksum)); });
}

int32_t BlankCheckDevice(int32_t start, int32_t end) {
    return GuardedOperation(ModeBlankCheck, [&] {
        if (!PassesCommonStart(start, end))
            return ZUV_DEVICE_FAILED;
        // A blank check passes no buffer to the driver.
        return WithResultLine(DeviceOperation(nullptr, ModeBlankCheck, SelectedRow(), true));
    });
}

int32_t VerifyDevice(int32_t start, int32_t end, uint8_t* buffer) {
    // Verify and read share BufferOperation and differ only in the mode.
    return GuardedOperation(ModeVerify,
                            [&] { return BufferOperation(start, end, buffer, ModeVerify); });
}

int32_t ProgramDevice(int32_t start, int32_t end, uint8_t* buffer) {
    // The program step gets one result line at the end, after any verify and securing.
    return GuardedOperation(ModeProgram,
                            [&] { return WithResultLine(Program(start, end, buffer)); });
}

int32_t ReadDevice(int32_t start, int32_t end, uint8_t* buffer) {
    return GuardedOperation(ModeRead,
                            [&] { return BufferOperation(start, end, buffer, ModeRead); });
}

// Unloading the library releases its own reference to the programmer driver.
__attribute__((destructor)) static void LibraryExit() {
    // The destructor attribute runs this when the library is unloaded, with no call from the main
    // program.
    ProgUnload();
}

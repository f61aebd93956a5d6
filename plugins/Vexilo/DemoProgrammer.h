#pragma once
// The programmer simulated in memory behind the exports of Vexilo.dll. One per loaded
// module: the program and the device library load the same file and share it.
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "Vexilo/KnownDevices.h"
#include "Vexilo/SimulatedPart.h"
#include "Vexilo/VexiloControl.h"
#include "zuv/FrameworkStruct.h"
#include "zuv/ProgrammerDriver.h"

namespace vexilo {

// Results of the driver calls: a code, Ok or a positive failure.
enum Code : int32_t { Ok = ZUV_DRIVER_OK, BadRequest = 1, DeviceFailure = 2 };

// The operations by the numbers the test controls give them.
enum class Operation : int32_t {
    Read = VEXILO_READ_DEVICE,
    Program = VEXILO_PROGRAM_DEVICE,
    Verify = VEXILO_VERIFY_DEVICE,
    Erase = VEXILO_ERASE_DEVICE,
    BlankCheck = VEXILO_BLANK_CHECK,
    Checksum = VEXILO_CHECKSUM_DEVICE,
    DeviceId = VEXILO_GET_DEVICE_ID,
};
inline constexpr size_t OperationCount = static_cast<size_t>(Operation::DeviceId) + 1;

// A failure that a test plans for a later call of an operation (VexiloControl.h).
struct PlannedFailure {
    int32_t call = 0; // counts down to the call that fails; 0: none fails
    int32_t code = Ok;
    ProgrammerResult result{};
};

class DemoProgrammer {
public:
    // The version of the framework structure whose callbacks it reads.
    static constexpr int32_t FrameworkVersion = 6;

    static DemoProgrammer& Instance();

    bool AcceptFramework(const FrameworkStruct* framework);
    bool InitProgrammer(char* interfaceName, int32_t size);
    void TurnOff() { on_ = false; }
    bool IsOn() const { return on_; }

    bool InitDevice(const char* alias);
    int32_t GetDeviceId(DeviceIDRecord* id);
    int32_t Read(int32_t start, int32_t end, uint8_t* data);
    int32_t Program(int32_t start, int32_t end, const uint8_t* data);
    int32_t Verify(int32_t start, int32_t end, const uint8_t* data);
    int32_t Erase(int32_t start, int32_t end);
    int32_t BlankCheck(int32_t start, int32_t end);
    int32_t Checksum(int32_t start, int32_t end, int32_t* sum);
    int32_t GetResult(ProgrammerResult* result) const;
    // Null when the last operation succeeded.
    const char* LastError() const { return error_.empty() ? nullptr : error_.c_str(); }

    const char* const* AuxMenu() const;
    int32_t AuxDispatch(int32_t line);

    // Test controls.
    void Reset();
    SimulatedPart& Part() { return part_; }
    void SetDeviceId(int32_t manufacturerId, int32_t deviceId);
    void RefuseAlias(const char* alias);
    // False for an operation out of range, or a failing code for no call.
    bool PlanFailure(int32_t operation, const PlannedFailure& failure);

private:
    DemoProgrammer();

    // Clears the last failure, then checks that a device is ready, the caller's place for the
    // data exists and the range lies in the part.
    int32_t Begin(Operation operation, int32_t start, int32_t end, bool hasData);
    // Begin, then the body while the operation shows on the program's status stack.
    template <class Body>
    int32_t Run(Operation operation, int32_t start, int32_t end, bool hasData, Body body);
    // Counts a call of the operation; the planned failure's code when it is this call, else Ok.
    int32_t Planned(Operation operation);
    int32_t Fail(int32_t code, const std::string& text, const ProgrammerResult& result = {});
    int32_t FailAt(Operation operation, int32_t address, uint8_t expected);
    int32_t FailWith(Operation operation, int32_t code, const ProgrammerResult& result);
    void Log(const std::string& text, int32_t level) const;
    void InsertPart(bool programmed);

    FrameworkStruct framework_{};
    bool on_ = false;
    const KnownDevice* device_ = nullptr; // set by a successful init_device
    SimulatedPart part_;
    std::set<std::string> refusedAliases_; // upper-cased
    DeviceIDRecord deviceId_{};
    std::string error_;
    ProgrammerResult result_{};
    std::array<PlannedFailure, OperationCount> planned_{}; // by operation
};

} // namespace vexilo

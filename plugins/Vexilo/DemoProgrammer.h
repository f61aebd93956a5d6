#pragma once
// The programmer simulated in memory behind the exports of Vexilo.dll. One per loaded
// module: the program and the device library load the same file and share it.
#include <cstdint>
#include <set>
#include <string>

#include "Vexilo/KnownDevices.h"
#include "Vexilo/SimulatedPart.h"
#include "zuv/FrameworkStruct.h"
#include "zuv/ProgrammerDriver.h"

namespace vexilo {

// Results of the driver calls: a code, Ok or a positive failure.
enum Code : int32_t { Ok = ZUV_DRIVER_OK, BadRequest = 1, DeviceFailure = 2 };

enum class Operation { Read, Program, Verify, Erase, BlankCheck, Checksum };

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
    void FailRead(int32_t call, int32_t code);

private:
    DemoProgrammer();

    // Clears the last failure, then checks that a device is ready, the caller's place for the
    // data exists and the range lies in the part.
    int32_t Begin(Operation operation, int32_t start, int32_t end, bool hasData);
    // Begin, then the body while the operation shows on the program's status stack.
    template <class Body>
    int32_t Run(Operation operation, int32_t start, int32_t end, bool hasData, Body body);
    int32_t Fail(int32_t code, const std::string& text, const ProgrammerResult& result = {});
    int32_t FailAt(Operation operation, int32_t address, uint8_t expected);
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
    int32_t readsToFailure_ = 0; // counts down to the read that fails; 0: none fails
    int32_t readFailureCode_ = Ok;
};

} // namespace vexilo

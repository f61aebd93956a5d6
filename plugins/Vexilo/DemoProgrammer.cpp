/*
 * Implements the in-memory programmer. One instance keeps the framework callbacks, the chosen
 * device, a SimulatedPart and the test controls. Each data operation goes through Run: Begin
 * clears the last failure and checks the device, buffer and range, Planned counts the call against
 * any planned failure, and then the operation's loop runs while a status line is shown. Failures
 * go through Fail, which stores the text that LastError reports and the ProgrammerResult that
 * GetResult copies out. The aux menu swaps in a blank or patterned part.
 */
#include "Vexilo/DemoProgrammer.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "zuv/LogLevels.h"

namespace vexilo {

namespace {

// Captions of the aux menu, ended by a null pointer. AuxDispatch receives 1-based positions in
// this list.
const char* const auxCaptions[] = {"Insert Blank Part", "Insert Programmed Part", nullptr};
enum AuxLine { InsertBlankLine = 1, InsertProgrammedLine = 2 };

const char* Name(Operation operation) {
    switch (operation) {
    case Operation::Read:
        return "Read";
    case Operation::Program:
        return "Program";
    case Operation::Verify:
        return "Verify";
    case Operation::Erase:
        return "Erase";
    case Operation::BlankCheck:
        return "Blank check";
    case Operation::Checksum:
        return "Checksum";
    case Operation::DeviceId:
        return "Device ID";
    }
    return "Operation";
}

// Produces uppercase hex padded to `digits` and followed by 'h': Hex(0x3F, 4) gives "003Fh".
std::string Hex(int64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*llXh", digits, static_cast<unsigned long long>(value));
    return text;
}

// Goes through uint32_t so that a negative address prints as eight digits rather than sixteen.
std::string Address(int32_t address) {
    return Hex(static_cast<uint32_t>(address), 4);
}
// Only the low byte is shown: 1A5h prints as A5h.
std::string Byte(int32_t value) {
    return Hex(value & 0xFF, 2);
}

std::string Upper(const char* text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

template <class Fn> Fn Callback(const FrameworkStruct& framework, zuv::FrameworkCallback callback) {
    return zuv::FrameworkCallbackOf<Fn>(framework, DemoProgrammer::FrameworkVersion, callback);
}

// Shows an operation on the program's status stack while it runs.
class StatusScope {
public:
    // pop_ is fetched even when there is no push callback. The destructor pops with the same
    // caller pointer that was pushed.
    StatusScope(const FrameworkStruct& framework, const void* caller, const std::string& text)
        : pop_(Callback<PopStatusFn>(framework, zuv::FrameworkCallback::PopStatus)),
          caller_(caller) {
        if (auto push = Callback<PushStatusFn>(framework, zuv::FrameworkCallback::PushStatus))
            push(text.c_str(), caller);
    }
    ~StatusScope() {
        if (pop_)
            pop_(caller_);
    }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;

private:
    PopStatusFn pop_;
    const void* caller_;
};

} // namespace

DemoProgrammer& DemoProgrammer::Instance() {
    static DemoProgrammer programmer;
    return programmer;
}

// The part starts at DefaultDevice's size, before any device is initialised.
DemoProgrammer::DemoProgrammer() : part_(DefaultDevice().size) {}

bool DemoProgrammer::AcceptFramework(const FrameworkStruct* framework) {
    // Refuses a missing structure, another version, or a structure smaller than that version's
    // size, so callback reads stay within what the caller passed. The structure is then copied.
    if (!framework || framework->version != FrameworkVersion ||
        framework->size < zuv::FrameworkSize(FrameworkVersion))
        return false;
    framework_ = *framework;
    return true;
}

bool DemoProgrammer::InitProgrammer(char* interfaceName, int32_t size) {
    static const char demoInterface[] = "DEMO";
    error_.clear();
    // The buffer must hold "DEMO" and its terminator, five bytes, because the name is written back
    // below.
    if (!interfaceName || size < static_cast<int32_t>(sizeof demoInterface)) {
        Fail(BadRequest, "Programmer initialisation failed: no interface buffer");
        return false;
    }
    // strnlen stops at `size`, so an unterminated buffer is read no further than its length.
    const std::string asked(interfaceName, strnlen(interfaceName, size));
    // An empty name selects the demo interface; any other name must match DEMO, ignoring case.
    if (!asked.empty() && strcasecmp(asked.c_str(), demoInterface) != 0) {
        Fail(BadRequest, "No demo programmer on interface \"" + asked + "\"");
        return false;
    }
    std::memcpy(interfaceName, demoInterface, sizeof demoInterface);
    on_ = true;
    return true;
}

bool DemoProgrammer::InitDevice(const char* alias) {
    error_.clear();
    // Cleared first, so after any failure there is no device and every data operation fails until
    // an alias is accepted.
    device_ = nullptr;
    if (!alias) {
        Fail(BadRequest, "Device initialisation failed: no device alias");
        return false;
    }
    const KnownDevice* device = FindKnownDevice(alias);
    if (!device) {
        Fail(BadRequest,
             std::string("Device initialisation failed: unknown device alias \"") + alias + "\"");
        return false;
    }
    // Aliases are stored upper-cased, so this check ignores case.
    if (refusedAliases_.count(Upper(alias))) {
        Fail(DeviceFailure,
             std::string("Device initialisation failed: the programmer refused \"") + alias + "\"");
        return false;
    }
    // The part is rebuilt, losing its content, only when the new size differs; a device of the
    // same size keeps the data.
    if (part_.Size() != device->size)
        part_ = SimulatedPart(device->size);
    device_ = device;
    return true;
}

int32_t DemoProgrammer::GetDeviceId(DeviceIDRecord* id) {
    error_.clear();
    result_ = {};
    if (!device_)
        return Fail(BadRequest, "Device ID failed: no device initialised");
    if (!id)
        return Fail(BadRequest, "Device ID failed: no ID record");
    // Planned runs before the copy, so a planned failure leaves *id unchanged.
    if (const int32_t code = Planned(Operation::DeviceId); !zuv::DriverOk(code))
        return code;
    *id = deviceId_;
    return Ok;
}

int32_t DemoProgrammer::Begin(Operation operation, int32_t start, int32_t end, bool hasData) {
    error_.clear();
    result_ = {};
    const std::string name = Name(operation);
    if (!device_)
        return Fail(BadRequest, name + " failed: no device initialised");
    if (!hasData)
        return Fail(BadRequest, name + " failed: no data buffer");
    // Ranges are inclusive: start 0 and end 0 cover one byte.
    if (start > end)
        return Fail(BadRequest,
                    name + " failed: start " + Address(start) + " lies past end " + Address(end));
    if (!part_.Contains(start) || !part_.Contains(end)) {
        return Fail(BadRequest, name + " failed: " + Address(start) + " to " + Address(end) +
                                    " lies outside the part (" + Address(0) + " to " +
                                    Address(part_.Size() - 1) + ")");
    }
    return Ok;
}

template <class Body>
int32_t DemoProgrammer::Run(Operation operation, int32_t start, int32_t end, bool hasData,
                            Body body) {
    if (const int32_t code = Begin(operation, start, end, hasData); !zuv::DriverOk(code))
        return code;
    // Begin runs first, so a refused request does not count toward a planned failure.
    if (const int32_t code = Planned(operation); !zuv::DriverOk(code))
        return code;
    // The status stays shown while the body runs and is popped when `status` leaves scope, early
    // returns included.
    StatusScope status(framework_, this,
                       std::string("Demo programmer: ") + Name(operation) + " " + Address(start) +
                           " to " + Address(end));
    return body();
}

int32_t DemoProgrammer::Read(int32_t start, int32_t end, uint8_t* data) {
    return Run(Operation::Read, start, end, data != nullptr, [&]() -> int32_t {
        // address - start maps the inclusive range onto the buffer from index 0, so the buffer
        // must hold end - start + 1 bytes.
        for (int32_t address = start; address <= end; ++address)
            data[address - start] = part_.At(address);
        return Ok;
    });
}

int32_t DemoProgrammer::Program(int32_t start, int32_t end, const uint8_t* data) {
    return Run(Operation::Program, start, end, data != nullptr, [&]() -> int32_t {
        for (int32_t address = start; address <= end; ++address)
            part_.Program(address, data[address - start]);
        return Ok;
    });
}

int32_t DemoProgrammer::Verify(int32_t start, int32_t end, const uint8_t* data) {
    return Run(Operation::Verify, start, end, data != nullptr, [&]() -> int32_t {
        for (int32_t address = start; address <= end; ++address) {
            // Stops at the first mismatch; FailAt records the device byte and the buffer byte.
            if (part_.At(address) != data[address - start])
                return FailAt(Operation::Verify, address, data[address - start]);
        }
        return Ok;
    });
}

int32_t DemoProgrammer::Erase(int32_t start, int32_t end) {
    return Run(Operation::Erase, start, end, true, [&]() -> int32_t {
        for (int32_t address = start; address <= end; ++address)
            part_.Put(address, SimulatedPart::ErasedValue);
        return Ok;
    });
}

int32_t DemoProgrammer::BlankCheck(int32_t start, int32_t end) {
    return Run(Operation::BlankCheck, start, end, true, [&]() -> int32_t {
        for (int32_t address = start; address <= end; ++address) {
            if (part_.At(address) != SimulatedPart::ErasedValue)
                return FailAt(Operation::BlankCheck, address, SimulatedPart::ErasedValue);
        }
        return Ok;
    });
}

int32_t DemoProgrammer::Checksum(int32_t start, int32_t end, int32_t* sum) {
    return Run(Operation::Checksum, start, end, sum != nullptr, [&]() -> int32_t {
        // A plain byte sum in 32 bits; it wraps only after about 16.8 million FFh bytes.
        uint32_t total = 0;
        for (int32_t address = start; address <= end; ++address)
            total += part_.At(address);
        *sum = static_cast<int32_t>(total);
        return Ok;
    });
}

int32_t DemoProgrammer::GetResult(ProgrammerResult* result) const {
    // A query: it reports a failure and must not replace the text of the one it reports.
    if (!result)
        return BadRequest;
    *result = result_;
    return Ok;
}

int32_t DemoProgrammer::Fail(int32_t code, const std::string& text,
                             const ProgrammerResult& result) {
    error_ = text;
    result_ = result;
    return code;
}

// The device byte at that address is read again for the result, and the first field stays 0.
int32_t DemoProgrammer::FailAt(Operation operation, int32_t address, uint8_t expected) {
    return FailWith(operation, DeviceFailure,
                    ProgrammerResult{0, address, part_.At(address), expected});
}

int32_t DemoProgrammer::FailWith(Operation operation, int32_t code,
                                 const ProgrammerResult& result) {
    // Verify compares against the caller's buffer, so its message names that buffer byte instead
    // of an expected value.
    const char* expectedFrom = operation == Operation::Verify ? ", buffer " : ", expected ";
    return Fail(code,
                std::string(Name(operation)) + " failed at " + Address(result.FailAddress) +
                    ": device " + Byte(result.ActualData) + expectedFrom +
                    Byte(result.ExpectedData),
                result);
}

int32_t DemoProgrammer::Planned(Operation operation) {
    PlannedFailure& planned = planned_[static_cast<size_t>(operation)];
    // call counts down once per call, and the call that brings it to 0 fails. Later calls pass
    // because call is then 0. Example: call 2 lets the first call pass and fails the second.
    if (planned.call == 0 || --planned.call > 0)
        return Ok;
    return FailWith(operation, planned.code, planned.result);
}

const char* const* DemoProgrammer::AuxMenu() const {
    return auxCaptions;
}

int32_t DemoProgrammer::AuxDispatch(int32_t line) {
    error_.clear();
    switch (line) {
    case InsertBlankLine:
        InsertPart(false);
        Log("Demo programmer: a blank part is in the socket", zuv::LogGeneral);
        return Ok;
    case InsertProgrammedLine:
        InsertPart(true);
        Log("Demo programmer: a programmed part is in the socket", zuv::LogGeneral);
        return Ok;
    default:
        return Fail(BadRequest, "Aux menu: no line " + std::to_string(line));
    }
}

void DemoProgrammer::InsertPart(bool programmed) {
    // A fresh part of the same size is the blank part. A programmed part holds each address's low
    // byte, 00h to FFh repeating.
    part_ = SimulatedPart(part_.Size());
    if (!programmed)
        return;
    for (int32_t address = 0; address < part_.Size(); ++address)
        part_.Put(address, static_cast<uint8_t>(address));
}

void DemoProgrammer::Log(const std::string& text, int32_t level) const {
    if (auto log = Callback<LogMessageFn>(framework_, zuv::FrameworkCallback::LogMessage))
        log(text.c_str(), level);
}

// Returns everything to the state after construction, except framework_, which keeps the accepted
// structure.
void DemoProgrammer::Reset() {
    on_ = false;
    device_ = nullptr;
    part_ = SimulatedPart(DefaultDevice().size);
    refusedAliases_.clear();
    deviceId_ = {};
    error_.clear();
    result_ = {};
    planned_ = {};
}

// Only the low 16 bits of each value are kept.
void DemoProgrammer::SetDeviceId(int32_t manufacturerId, int32_t deviceId) {
    deviceId_.ManufacturerID = static_cast<uint16_t>(manufacturerId);
    deviceId_.DeviceID = static_cast<uint16_t>(deviceId);
}

bool DemoProgrammer::PlanFailure(int32_t operation, const PlannedFailure& failure) {
    // A failing plan needs call of at least 1. A plan with code Ok is stored with call 0, which
    // removes any plan for that operation.
    if (operation < 0 || operation >= static_cast<int32_t>(OperationCount) ||
        (failure.code != Ok && failure.call < 1))
        return false;
    PlannedFailure& planned = planned_[static_cast<size_t>(operation)];
    planned = failure;
    if (failure.code == Ok)
        planned.call = 0;
    return true;
}

void DemoProgrammer::RefuseAlias(const char* alias) {
    // A null alias clears the whole refused list.
    if (alias)
        refusedAliases_.insert(Upper(alias));
    else
        refusedAliases_.clear();
}

} // namespace vexilo

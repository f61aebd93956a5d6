// The demo programmer driver, called through its exports as the program and the device
// library call it.
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Vexilo/VexiloControl.h"
#include "platform/DynamicLibrary.h"
#include "zuv/FrameworkStruct.h"
#include "zuv/ProgrammerDriver.h"

namespace {

using zuv::platform::DynamicLibrary;

// Last address of the part: 0000h to 3FFFh, 4000h bytes, as the driver's range error text and the
// blank checksum of FFh × 4000h show.
constexpr int32_t PartEnd = 0x3FFF;
const char* const Alias = "68HC705C9A_DIP";

// Throws when the export is missing, so a Vexilo is never built with a null function pointer.
template <class Fn> Fn Bind(const DynamicLibrary& library, const char* name) {
    auto fn = library.Function<Fn>(name);
    if (!fn)
        throw std::runtime_error(std::string("Vexilo.dll lacks ") + name);
    return fn;
}

// Loads the driver from the program's home directory and binds every export used below. library is
// declared first because members are initialised in declaration order and each Bind needs it
// loaded. The VEXILO_ exports are controls the tests use to see and change the driver's part and
// to plan failures.
struct Vexilo {
    DynamicLibrary library{ZUV_HOME_DIR "Prog/Vexilo.dll"};
    DriverFrameworkVersionFn frameworkVersion =
        Bind<DriverFrameworkVersionFn>(library, "framework_version");
    DriverSetupFrameworkFn setupFramework =
        Bind<DriverSetupFrameworkFn>(library, "setup_framework");
    DriverSetOemFn setOem = Bind<DriverSetOemFn>(library, "set_oem");
    DriverGetProgrammerIdFn programmerId =
        Bind<DriverGetProgrammerIdFn>(library, "get_programmer_id");
    DriverGetProgrammerNameFn programmerName =
        Bind<DriverGetProgrammerNameFn>(library, "get_programmer_name");
    DriverInitProgrammerFn initProgrammer =
        Bind<DriverInitProgrammerFn>(library, "init_programmer");
    DriverTurnOffProgrammerFn turnOff =
        Bind<DriverTurnOffProgrammerFn>(library, "turn_off_programmer");
    DriverGetErrorFn getError = Bind<DriverGetErrorFn>(library, "get_error");
    DriverGetAuxMenuFn auxMenu = Bind<DriverGetAuxMenuFn>(library, "GetAuxMenu");
    DriverAuxDispatchFn auxDispatch = Bind<DriverAuxDispatchFn>(library, "AuxDispatch");
    DriverGetDeviceSpecFn deviceSpec = Bind<DriverGetDeviceSpecFn>(library, "get_device_spec");
    DriverInitDeviceFn initDevice = Bind<DriverInitDeviceFn>(library, "init_device");
    DriverGetDeviceIdFn deviceId = Bind<DriverGetDeviceIdFn>(library, "get_device_id");
    // The four region calls share one signature: a leading 0, then the first and last address,
    // both inclusive, then a buffer; erase is given none.
    DriverRegionFn read = Bind<DriverRegionFn>(library, "read_device");
    DriverRegionFn program = Bind<DriverRegionFn>(library, "program_device");
    DriverRegionFn verify = Bind<DriverRegionFn>(library, "verify_device");
    DriverRegionFn erase = Bind<DriverRegionFn>(library, "erase_device");
    DriverBlankCheckFn blankCheck = Bind<DriverBlankCheckFn>(library, "blank_check");
    DriverChecksumFn checksum = Bind<DriverChecksumFn>(library, "checksum_device");
    DriverGetProgrammerResultFn result =
        Bind<DriverGetProgrammerResultFn>(library, "get_programmer_result");
    VexiloResetFn reset = Bind<VexiloResetFn>(library, VEXILO_RESET);
    VexiloPeekFn peek = Bind<VexiloPeekFn>(library, VEXILO_PEEK);
    VexiloPokeFn poke = Bind<VexiloPokeFn>(library, VEXILO_POKE);
    VexiloStickFn stick = Bind<VexiloStickFn>(library, VEXILO_STICK);
    VexiloSetDeviceIdFn setDeviceId = Bind<VexiloSetDeviceIdFn>(library, VEXILO_SET_DEVICE_ID);
    VexiloRefuseAliasFn refuseAlias = Bind<VexiloRefuseAliasFn>(library, VEXILO_REFUSE_ALIAS);
    VexiloProgrammerOnFn programmerOn = Bind<VexiloProgrammerOnFn>(library, VEXILO_PROGRAMMER_ON);
    VexiloFailFn fail = Bind<VexiloFailFn>(library, VEXILO_FAIL);

    // get_error gives null when no failure is pending; an empty string takes its place so the text
    // can be compared and streamed.
    std::string Error() const {
        const char* text = getError();
        return text ? text : "";
    }
    // Fetches the fail address and data of the last failure; the fetch itself is expected to
    // succeed.
    ProgrammerResult Result() const {
        ProgrammerResult r{};
        EXPECT_EQ(result(&r), ZUV_DRIVER_OK);
        return r;
    }
};

class VexiloTest : public testing::Test {
protected:
    // Every test starts from a reset driver with Alias initialised. TearDown resets again so that
    // no plan, stuck byte or refusal outlasts the test.
    void SetUp() override {
        driver.reset();
        ASSERT_EQ(driver.initDevice(Alias, 1, nullptr), ZUV_DEVICE_OK) << driver.Error();
    }
    void TearDown() override { driver.reset(); }

    Vexilo driver;
};

TEST_F(VexiloTest, DescribesItselfToTheProgram) {
    EXPECT_EQ(driver.frameworkVersion(), 6);
    EXPECT_NE(driver.programmerId() & 4, 0);
    EXPECT_EQ(driver.setOem("OEM"), ZUV_TRUE);

    char name[256] = "";
    driver.programmerName(name, sizeof name);
    EXPECT_STREQ(name, "Demo Programmer");
    // Names are cut to fit the buffer: five bytes take "Demo" and its terminator.
    char shortName[5] = "xxxx";
    driver.programmerName(shortName, sizeof shortName);
    EXPECT_STREQ(shortName, "Demo");

    auto picture = driver.library.Resource(ZUV_THUMBNAIL_RESOURCE_TYPE, ZUV_THUMBNAIL_RESOURCE);
    ASSERT_TRUE(picture);
    // The PNG signature is 8 bytes, followed by the IHDR chunk's length and type. Width and height
    // are 4-byte big-endian values at offsets 16 and 20, so 24 bytes must be present. Only their
    // low two bytes are read, which is enough for 100.
    ASSERT_GT(picture->size(), 24u);
    EXPECT_EQ(std::memcmp(picture->data(), "\x89PNG\r\n\x1a\n", 8), 0);
    const uint8_t* ihdr = picture->data() + 16; // width and height, big-endian
    EXPECT_EQ((ihdr[2] << 8) | ihdr[3], 100);
    EXPECT_EQ((ihdr[6] << 8) | ihdr[7], 100);
}

TEST_F(VexiloTest, FindsTheProgrammerOnlyOnItsOwnInterface) {
    struct Case {
        const char* asked;
        int32_t found;
        const char* answered;
    };
    // An empty or lower-case name finds the demo interface and is rewritten as "DEMO". Any other
    // name is left as given, is refused, and leaves an error text.
    for (const Case& c : {Case{"", ZUV_TRUE, "DEMO"}, Case{"demo", ZUV_TRUE, "DEMO"},
                          Case{"LPT1", ZUV_FALSE, "LPT1"}}) {
        SCOPED_TRACE(c.asked);
        // Reset first so that programmerOn reflects only this call.
        driver.reset();
        char buffer[256] = {};
        std::strcpy(buffer, c.asked);
        EXPECT_EQ(driver.initProgrammer(buffer, 254, nullptr), c.found);
        EXPECT_STREQ(buffer, c.answered);
        EXPECT_EQ(driver.programmerOn(), c.found);
        EXPECT_EQ(driver.Error().empty(), c.found == ZUV_TRUE) << driver.Error();
    }
    // A null name is refused and leaves an error text.
    EXPECT_EQ(driver.initProgrammer(nullptr, 254, nullptr), ZUV_FALSE);
    EXPECT_FALSE(driver.Error().empty());

    char buffer[256] = "";
    ASSERT_EQ(driver.initProgrammer(buffer, 254, nullptr), ZUV_TRUE);
    // Turning off after a successful init leaves the programmer off.
    driver.turnOff();
    EXPECT_EQ(driver.programmerOn(), ZUV_FALSE);
}

TEST_F(VexiloTest, KnowsOnlyItsOwnDevice) {
    // The lookup ignores case: the alias is found in lower case.
    const DeviceSpec* spec = driver.deviceSpec("68hc705c9a_dip");
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->SpecValid, ZUV_SPEC_VALID);
    EXPECT_STRNE(spec->AlgorithmFile, "");
    EXPECT_STREQ(spec->SocketModule, "DIP40");
    EXPECT_STRNE(spec->FamilyModule, "");
    EXPECT_EQ(driver.deviceSpec("27C256_DIP"), nullptr);
    EXPECT_EQ(driver.deviceSpec(nullptr), nullptr);

    EXPECT_EQ(driver.initDevice("27C256_DIP", 1, nullptr), ZUV_DEVICE_FAILED);
    EXPECT_NE(driver.Error().find("27C256_DIP"), std::string::npos) << driver.Error();
    uint8_t byte = 0;
    // The range 0..0 with a valid buffer means only the refused device can make this read fail.
    EXPECT_GT(driver.read(0, 0, 0, &byte), ZUV_DRIVER_OK)
        << "a refused device leaves nothing ready";

    // A refused alias fails even though the device is known, and nullptr lifts the refusal. The
    // successful init that follows clears the error text.
    driver.refuseAlias(Alias);
    EXPECT_EQ(driver.initDevice(Alias, 1, nullptr), ZUV_DEVICE_FAILED);
    EXPECT_NE(driver.Error().find(Alias), std::string::npos) << driver.Error();
    driver.refuseAlias(nullptr);
    EXPECT_EQ(driver.initDevice(Alias, 1, nullptr), ZUV_DEVICE_OK);
    EXPECT_EQ(driver.getError(), nullptr);
}

TEST_F(VexiloTest, ProgramsVerifiesReadsAndSumsAPart) {
    // 0x3E00 bytes fill 100h..3EFFh inclusive. i × 7, truncated to a byte, varies from byte to
    // byte, so a misplaced byte shows.
    std::vector<uint8_t> data(0x3E00);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    int32_t sum = 0;
    // A blank part sums to FFh × 4000h = 3FC000h, well inside int32_t.
    ASSERT_EQ(driver.checksum(0, 0, PartEnd, &sum, 0), ZUV_DRIVER_OK);
    EXPECT_EQ(sum, 0xFF * 0x4000) << "the part starts blank";
    ASSERT_EQ(driver.blankCheck(0, 0, PartEnd), ZUV_DRIVER_OK);

    ASSERT_EQ(driver.program(0, 0x100, 0x3EFF, data.data()), ZUV_DRIVER_OK) << driver.Error();
    EXPECT_EQ(driver.verify(0, 0x100, 0x3EFF, data.data()), ZUV_DRIVER_OK) << driver.Error();
    EXPECT_EQ(driver.peek(0x100), data[0]);
    EXPECT_EQ(driver.peek(0x3EFF), data.back());
    // The bytes just outside 100h..3EFFh stay blank, so program writes only its range.
    EXPECT_EQ(driver.peek(0xFF), 0xFF) << "outside the range nothing changes";
    EXPECT_EQ(driver.peek(0x3F00), 0xFF);

    std::vector<uint8_t> back(data.size());
    ASSERT_EQ(driver.read(0, 0x100, 0x3EFF, back.data()), ZUV_DRIVER_OK);
    EXPECT_EQ(back, data);
    ASSERT_EQ(driver.checksum(0, 0x100, 0x3EFF, &sum, 0), ZUV_DRIVER_OK);
    // The checksum is the plain sum of the bytes, compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(sum), std::accumulate(data.begin(), data.end(), 0u));

    // Erasing the programmed range makes the whole part blank again, and the run of successes
    // leaves no error text.
    EXPECT_EQ(driver.erase(0, 0x100, 0x3EFF, nullptr), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.blankCheck(0, 0, PartEnd), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.getError(), nullptr);
}

TEST_F(VexiloTest, ReportsAFailureWithAddressAndBothValues) {
    std::vector<uint8_t> data(0x10, 0x34);
    struct Case {
        const char* what;
        int32_t (*run)(Vexilo&, std::vector<uint8_t>&);
        const char* text;
        ProgrammerResult result;
    };
    // Each case fails one call and gives the message it must leave, along with the fail address
    // and the actual and expected values. The leading 0 of the result is not compared.
    const Case cases[] = {
        {"verify of a changed byte",
         [](Vexilo& d, std::vector<uint8_t>& data) {
             d.program(0, 0x120, 0x12F, data.data());
             d.poke(0x123, 0x12);
             return d.verify(0, 0x120, 0x12F, data.data());
         },
         "Verify failed at 0123h: device 12h, buffer 34h",
         {0, 0x123, 0x12, 0x34}},
        {"verify after a byte that would not program",
         [](Vexilo& d, std::vector<uint8_t>& data) {
             // A stuck byte stays FFh. Program still succeeds, so only verify catches the byte,
             // reporting FFh against 34h.
             d.stick(0x125);
             EXPECT_EQ(d.program(0, 0x120, 0x12F, data.data()), ZUV_DRIVER_OK);
             return d.verify(0, 0x120, 0x12F, data.data());
         },
         "Verify failed at 0125h: device FFh, buffer 34h",
         {0, 0x125, 0xFF, 0x34}},
        {"blank check of a part that is not blank",
         [](Vexilo& d, std::vector<uint8_t>&) {
             // Only 3FF1h is changed, inside 20h..3FFFh, so the blank check reports it and nothing
             // earlier.
             d.poke(0x3FF1, 0x80);
             return d.blankCheck(0, 0x20, PartEnd);
         },
         "Blank check failed at 3FF1h: device 80h, expected FFh",
         {0, 0x3FF1, 0x80, 0xFF}},
        {"blank check of a part whose last byte in the range is not blank",
         [](Vexilo& d, std::vector<uint8_t>&) {
             // The last byte of the range is checked too, since the end address is inclusive.
             d.poke(0x12F, 0x00);
             return d.blankCheck(0, 0x120, 0x12F);
         },
         "Blank check failed at 012Fh: device 00h, expected FFh",
         {0, 0x12F, 0x00, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset and init for each case, so that a poke or stuck byte from one case does not reach
        // the next.
        driver.reset();
        ASSERT_EQ(driver.initDevice(Alias, 1, nullptr), ZUV_DEVICE_OK);
        EXPECT_GT(c.run(driver, data), ZUV_DRIVER_OK);
        EXPECT_EQ(driver.Error(), c.text);
        const ProgrammerResult r = driver.Result();
        EXPECT_EQ(r.FailAddress, c.result.FailAddress);
        EXPECT_EQ(r.ActualData, c.result.ActualData);
        EXPECT_EQ(r.ExpectedData, c.result.ExpectedData);
    }
    uint8_t byte = 0;
    // A success after the failures clears both the error text and the result.
    ASSERT_EQ(driver.read(0, 0, 0, &byte), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.getError(), nullptr) << "a success clears the last failure";
    EXPECT_EQ(driver.Result().FailAddress, 0);
}

// Every operation against a blank part, with data that leaves it blank: all succeed unless a
// failure is planned.
struct PlannedCase {
    VexiloOperation operation;
    int32_t (*run)(Vexilo&);
    const char* text; // of the planned failure at 0123h, device 12h, expected 34h
};

// Sixteen FFh bytes cover 120h..12Fh, so reading, programming or verifying them keeps the part
// blank and matches it. Read writes into this array, which stays all FFh.
uint8_t erased[0x10] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// One case per operation, each over 120h..12Fh of a blank part, so every call succeeds when no
// failure is planned.
const PlannedCase plannedCases[] = {
    {VEXILO_READ_DEVICE, [](Vexilo& d) { return d.read(0, 0x120, 0x12F, erased); },
     "Read failed at 0123h: device 12h, expected 34h"},
    {VEXILO_PROGRAM_DEVICE, [](Vexilo& d) { return d.program(0, 0x120, 0x12F, erased); },
     "Program failed at 0123h: device 12h, expected 34h"},
    {VEXILO_VERIFY_DEVICE, [](Vexilo& d) { return d.verify(0, 0x120, 0x12F, erased); },
     "Verify failed at 0123h: device 12h, buffer 34h"},
    {VEXILO_ERASE_DEVICE, [](Vexilo& d) { return d.erase(0, 0x120, 0x12F, nullptr); },
     "Erase failed at 0123h: device 12h, expected 34h"},
    {VEXILO_BLANK_CHECK, [](Vexilo& d) { return d.blankCheck(0, 0x120, 0x12F); },
     "Blank check failed at 0123h: device 12h, expected 34h"},
    {VEXILO_CHECKSUM_DEVICE,
     [](Vexilo& d) {
         int32_t sum = 0;
         return d.checksum(0, 0x120, 0x12F, &sum, 0);
     },
     "Checksum failed at 0123h: device 12h, expected 34h"},
    {VEXILO_GET_DEVICE_ID,
     [](Vexilo& d) {
         DeviceIDRecord id{};
         return d.deviceId(&id);
     },
     "Device ID failed at 0123h: device 12h, expected 34h"},
};

// A planned failure fails the call it names of its operation, once, with its code, address and
// values; the calls of every operation before it, and after it, succeed.
TEST_F(VexiloTest, APlannedFailureFailsTheCallItNamesOnce) {
    for (const PlannedCase& planned : plannedCases) {
        SCOPED_TRACE(planned.text);
        driver.reset();
        ASSERT_EQ(driver.initDevice(Alias, 1, nullptr), ZUV_DEVICE_OK);
        // Plans the second call of the operation to fail with code 5, at 123h, device 12h,
        // expected 34h. The loop below calls every operation once, this one included, so its first
        // call passes and the call after the loop is the second.
        ASSERT_EQ(driver.fail(planned.operation, 2, 5, 0x123, 0x12, 0x34), ZUV_DRIVER_OK);
        for (const PlannedCase& other : plannedCases)
            EXPECT_EQ(other.run(driver), ZUV_DRIVER_OK) << other.text << ": " << driver.Error();

        EXPECT_EQ(planned.run(driver), 5);
        EXPECT_EQ(driver.Error(), planned.text);
        const ProgrammerResult r = driver.Result();
        EXPECT_EQ(r.FailAddress, 0x123);
        EXPECT_EQ(r.ActualData, 0x12);
        EXPECT_EQ(r.ExpectedData, 0x34);

        // The third call succeeds: a plan fires only once.
        EXPECT_EQ(planned.run(driver), ZUV_DRIVER_OK) << driver.Error();
    }
}

TEST_F(VexiloTest, APlannedFailureLeavesThePartAloneAndCanBeTakenBack) {
    uint8_t zero = 0;
    // Plans the first program call to fail with code 2 at 200h. The byte stays FFh because the
    // failing call writes nothing.
    ASSERT_EQ(driver.fail(VEXILO_PROGRAM_DEVICE, 1, 2, 0x200, 0xFF, 0), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.program(0, 0x200, 0x200, &zero), 2);
    EXPECT_EQ(driver.peek(0x200), 0xFF);

    // Calls refused for their arguments do not count.
    ASSERT_EQ(driver.fail(VEXILO_READ_DEVICE, 1, 2, 0, 0, 0), ZUV_DRIVER_OK);
    // A null buffer is refused with code 1 before the plan is consulted. The next read is
    // therefore still the first counted call, and it gets code 2.
    EXPECT_EQ(driver.read(0, 0, 0, nullptr), 1);
    EXPECT_EQ(driver.Error(), "Read failed: no data buffer");
    uint8_t byte = 0;
    EXPECT_EQ(driver.read(0, 0, 0, &byte), 2);

    // Two ways to withdraw a read plan: planning it again with code 0, or resetting the driver.
    // Reset also drops the device, hence the second init.
    for (const auto& takeBack : {+[](Vexilo& d) { d.fail(VEXILO_READ_DEVICE, 5, 0, 0, 0, 0); },
                                 +[](Vexilo& d) { d.reset(); }}) {
        ASSERT_EQ(driver.initDevice(Alias, 1, nullptr), ZUV_DEVICE_OK);
        ASSERT_EQ(driver.fail(VEXILO_READ_DEVICE, 1, 2, 0, 0, 0), ZUV_DRIVER_OK);
        takeBack(driver);
        ASSERT_EQ(driver.initDevice(Alias, 1, nullptr), ZUV_DEVICE_OK);
        EXPECT_EQ(driver.read(0, 0, 0, &byte), ZUV_DRIVER_OK) << driver.Error();
    }

    // Refused plans return 1: an operation below 0, an operation past VEXILO_GET_DEVICE_ID (the
    // last one), and a call number of 0.
    EXPECT_EQ(driver.fail(-1, 1, 2, 0, 0, 0), 1);
    EXPECT_EQ(driver.fail(VEXILO_GET_DEVICE_ID + 1, 1, 2, 0, 0, 0), 1);
    EXPECT_EQ(driver.fail(VEXILO_READ_DEVICE, 0, 2, 0, 0, 0), 1);
    EXPECT_EQ(driver.read(0, 0, 0, &byte), ZUV_DRIVER_OK) << "a refused plan plans nothing";
}

TEST_F(VexiloTest, RefusesBadArgumentsWithAText) {
    uint8_t buffer[0x4001] = {};
    int32_t sum = 0;
    struct Case {
        const char* what;
        int32_t code;
    };
    // The calls run in order as the array is initialised, so the error text checked afterwards is
    // that of the last one, the checksum.
    const Case cases[] = {
        {"no data", driver.read(0, 0, 1, nullptr)},
        {"no place for the sum", driver.checksum(0, 0, 1, nullptr, 0)},
        {"no ID record", driver.deviceId(nullptr)},
        {"start past end", driver.program(0, 0x200, 0x100, buffer)},
        {"negative start", driver.verify(0, -1, 0x10, buffer)},
        {"end past the part", driver.read(0, 0, 0x4000, buffer)},
        {"range wholly past the part", driver.blankCheck(0, 0x5000, 0x5001)},
        {"checksum past the part", driver.checksum(0, 0x3FFF, 0x4000, &sum, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(c.code, ZUV_DRIVER_OK);
    }
    EXPECT_EQ(driver.Error(), "Checksum failed: 3FFFh to 4000h lies outside the part (0000h to "
                              "3FFFh)");
    // Fetching the result into nullptr is refused.
    EXPECT_NE(driver.result(nullptr), ZUV_DRIVER_OK);

    // After a reset no device is initialised, and a refused program writes nothing.
    driver.reset();
    EXPECT_GT(driver.program(0, 0, 1, buffer), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.Error(), "Program failed: no device initialised");
    EXPECT_EQ(driver.peek(0), 0xFF);
}

TEST_F(VexiloTest, ReportsTheDeviceIdItIsGiven) {
    DeviceIDRecord id{};
    ASSERT_EQ(driver.deviceId(&id), ZUV_DRIVER_OK);
    // Until it is set, the device ID reads as 0.
    EXPECT_EQ(id.DeviceID, 0);
    driver.setDeviceId(0x1234, 0x5678);
    ASSERT_EQ(driver.deviceId(&id), ZUV_DRIVER_OK);
    EXPECT_EQ(id.ManufacturerID, 0x1234);
    EXPECT_EQ(id.DeviceID, 0x5678);
}

TEST_F(VexiloTest, AuxMenuSwapsThePartInTheSocket) {
    // A null-terminated list of two menu entries. AuxDispatch takes their numbers, 1 and 2, and
    // refuses 0 and 3.
    const char* const* lines = driver.auxMenu();
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(lines[0], nullptr);
    ASSERT_NE(lines[1], nullptr);
    EXPECT_EQ(lines[2], nullptr);

    // With a stuck byte at 200h, entry 2 leaves a part that fails the blank check. Entry 1 gives a
    // blank part whose byte at 200h programs normally.
    driver.stick(0x200);
    EXPECT_EQ(driver.auxDispatch(2), ZUV_DRIVER_OK);
    EXPECT_GT(driver.blankCheck(0, 0, PartEnd), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.auxDispatch(1), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.blankCheck(0, 0, PartEnd), ZUV_DRIVER_OK);
    uint8_t byte = 0x55;
    EXPECT_EQ(driver.program(0, 0x200, 0x200, &byte), ZUV_DRIVER_OK);
    EXPECT_EQ(driver.peek(0x200), 0x55) << "a new part has no stuck bytes";
    EXPECT_GT(driver.auxDispatch(3), ZUV_DRIVER_OK);
    EXPECT_GT(driver.auxDispatch(0), ZUV_DRIVER_OK);
}

// Records the status texts the driver pushes through the framework structure.
std::vector<std::string> statusLog;
// Put into the framework's slots as plain function pointers. Each call is appended to statusLog,
// and the context argument is ignored.
void PushStatus(const char* text, const void*) {
    statusLog.push_back(std::string("push ") + text);
}
void PopStatus(const void*) {
    statusLog.push_back("pop");
}

TEST_F(VexiloTest, AcceptsOnlyTheFrameworkVersionItAskedFor) {
    FrameworkStruct framework{};
    // Version 5 is refused even with its matching size, and so is a null structure.
    framework.version = 5;
    framework.size = zuv::FrameworkSize(5);
    EXPECT_FALSE(zuv::IsTrue(driver.setupFramework(&framework)));
    EXPECT_FALSE(zuv::IsTrue(driver.setupFramework(nullptr)));

    framework.version = 6;
    framework.size = zuv::FrameworkSize(6);
    using zuv::FrameworkCallback;
    // Slot indexes depend on the version, so FrameworkSlotOf maps each callback for version 6.
    framework.slot[zuv::FrameworkSlotOf(6, FrameworkCallback::PushStatus)] =
        reinterpret_cast<FrameworkSlotFn>(&PushStatus);
    framework.slot[zuv::FrameworkSlotOf(6, FrameworkCallback::PopStatus)] =
        reinterpret_cast<FrameworkSlotFn>(&PopStatus);
    ASSERT_TRUE(zuv::IsTrue(driver.setupFramework(&framework)));
    framework = FrameworkStruct{}; // the driver keeps its own copy

    statusLog.clear();
    uint8_t byte = 0;
    // A one-byte read pushes one status text naming its range and pops it when done.
    ASSERT_EQ(driver.read(0, 0x20, 0x20, &byte), ZUV_DRIVER_OK);
    EXPECT_EQ(statusLog,
              (std::vector<std::string>{"push Demo programmer: Read 0020h to 0020h", "pop"}));

    // A version-6 structure with no callbacks set is accepted too.
    FrameworkStruct empty{};
    empty.version = 6;
    empty.size = zuv::FrameworkSize(6);
    ASSERT_TRUE(zuv::IsTrue(driver.setupFramework(&empty)));
}

} // namespace

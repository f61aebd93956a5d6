// Device operations of the library against the demo programmer: regions, checksums, the
// checks before programming, failure reports and the security register.
#include <gtest/gtest.h>

#include "devlib/ProgrammerBench.h"

#include "devlib/DialogDriver.h"

namespace zuv::test {
namespace {

using platform::IdNo;
using platform::IdYes;
using platform::MsgButtons;
using platform::MsgIcon;

// 255 per erased byte over the three regions: 0x20–0x4F (48 bytes), 0x100–0x3EFF (15872) and
// 0x3FF0–0x3FFF (16). That is 15936 × 255 = 4063680.
constexpr uint32_t kBlankSum = 255u * (48 + 15872 + 16);

// Each test selects the default row in SetUp and then clears the log, the setting writes and the
// split records, so every test sees only what its own steps produce.
class VelnorOperationsTest : public ::testing::Test, protected ProgrammerBench {
protected:
    void SetUp() override {
        ASSERT_EQ(library.Select(), ZUV_TRUE);
        recorder.logs.clear();
        recorder.writes.clear();
        recorder.splits.clear();
    }

    // Asks over the whole device and expects success. The answer is either the stored sum of the
    // last operation or, when none is stored, the driver's sum of the socket.
    int32_t LastChecksum() {
        int32_t sum = 0;
        EXPECT_EQ(library.getLastChecksum(0, kLastAddress, &sum), ZUV_DEVICE_OK);
        return sum;
    }
    // Takes a non-const vector because the entry wants a non-const byte pointer.
    int32_t Program(std::vector<uint8_t>& image) {
        return library.programDevice(0, kLastAddress, image.data());
    }
    // The dialog handler is registered before dispatching tag 1, because the dialog opens during
    // that call. The handler ticks the box and confirms.
    void TurnOnAutoSecure() {
        WhenDialogOpens([](QDialog& dialog) {
            Child<QCheckBox>(dialog, "CheckBox").setChecked(true);
            Child<QPushButton>(dialog, "Ok").click();
        });
        library.miscFunctDispatch(1);
    }
};

// The log names the row in the caller's case and appends the package with its pin count, as in
// "DIP40". A successful selection writes DevicePointers true before ByteSwap false and records one
// split of {0, 0}.
TEST_F(VelnorOperationsTest, SelectionPreparesTheProgrammerAndTheProgram) {
    ASSERT_EQ(library.Select("68hc705c9a", "MOTOROLA", "dip", 40, 8), ZUV_TRUE);
    EXPECT_TRUE(recorder.Logged("Device Alias - 68HC705C9A_DIP", 3));
    EXPECT_TRUE(recorder.Logged("Device Selection - MOTOROLA 68HC705C9A DIP40", 1));
    const std::vector<std::pair<std::string, bool>> written{
        {"Hidden.Suppress.DevicePointers", true}, {"Hidden.Suppress.ByteSwap", false}};
    EXPECT_EQ(recorder.writes, written);
    EXPECT_EQ(recorder.splits, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The blank check visits only the three regions, each logged at level 3. It stores the erased sum,
// which getLastChecksum hands out once. The second call finds nothing stored, so the driver sums
// all 0x4000 bytes: 255 × 16384.
TEST_F(VelnorOperationsTest, BlankCheckStoresTheErasedSumForOneDelivery) {
    EXPECT_EQ(library.blankCheckDevice(0, kLastAddress), ZUV_DEVICE_OK);
    EXPECT_TRUE(recorder.Logged("Blank Check Device 00000020 to 0000004F", 3));
    EXPECT_TRUE(recorder.Logged("Blank Check Device 00000100 to 00003EFF", 3));
    EXPECT_TRUE(recorder.Logged("Blank Check Device 00003FF0 to 00003FFF", 3));
    EXPECT_TRUE(recorder.Logged("Result of last operation: ''.", 2));
    EXPECT_EQ(static_cast<uint32_t>(LastChecksum()), kBlankSum);
    // Delivered once: next the driver sums the whole range.
    EXPECT_EQ(LastChecksum(), 255 * kDeviceSize);
}

// Bytes 0x00, 0x1F, 0x50, 0xFF, 0x3F00 and 0x3FEF each lie just outside a region edge, so zeroing
// them leaves the sum alone. 0x3FF0 is the first byte of the last region, so zeroing it lowers the
// sum by exactly 255.
TEST_F(VelnorOperationsTest, BufferChecksumCountsOnlyTheRegions) {
    std::vector<uint8_t> image = Erased();
    int32_t sum = 0;
    ASSERT_EQ(library.getBufferChecksum(0, kLastAddress, &sum, image.data()), ZUV_DEVICE_OK);
    EXPECT_EQ(static_cast<uint32_t>(sum), kBlankSum);
    for (int32_t address : {0x00, 0x1F, 0x50, 0xFF, 0x3F00, 0x3FEF})
        image[address] = 0;
    image[0x3FF0] = 0;
    ASSERT_EQ(library.getBufferChecksum(0, kLastAddress, &sum, image.data()), ZUV_DEVICE_OK);
    EXPECT_EQ(static_cast<uint32_t>(sum), kBlankSum - 255);
}

TEST_F(VelnorOperationsTest, ProgramVerifyAndReadWorkOnTheRegionsOnly) {
    std::vector<uint8_t> image = Image();
    ASSERT_EQ(Program(image), ZUV_DEVICE_OK);
    uint32_t regionSum = 0;
    for (int32_t address = 0; address < kDeviceSize; ++address) {
        // The security register is checked first and must read 0 after a plain program. Outside
        // the regions the socket stays erased at 0xFF.
        const int expected = address == kSecurityRegister ? 0
                             : InRegion(address)          ? image[address]
                                                          : 0xFF;
        ASSERT_EQ(Socket(address), expected) << address;
        // Counts only region bytes, matching what the verify step's stored sum covers.
        regionSum += InRegion(address) ? expected : 0;
    }
    EXPECT_TRUE(recorder.Logged("Program Device 00000100 to 00003EFF", 3));
    EXPECT_TRUE(recorder.Logged("Verify Device 00003FF0 to 00003FFF", 3));
    // The sum of the last step (the verify), from the driver's region checksums.
    EXPECT_EQ(static_cast<uint32_t>(LastChecksum()), regionSum);

    EXPECT_EQ(library.verifyDevice(0, kLastAddress, image.data()), ZUV_DEVICE_OK);
    std::vector<uint8_t> read = Erased();
    ASSERT_EQ(library.readDevice(0, kLastAddress, read.data()), ZUV_DEVICE_OK);
    // The read fills only the regions, so the rest of the Erased buffer keeps its 0xFF.
    for (int32_t address = 0; address < kDeviceSize; ++address)
        ASSERT_EQ(read[address], InRegion(address) ? image[address] : 0xFF) << address;
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The first program sets bit 0x80 of the security register. The second, with the verify
// suppressed, still sets it. The third follows selections without turning the option on, so the
// register stays 0.
TEST_F(VelnorOperationsTest, AutoSecureSetsTheSecurityBitAfterProgramming) {
    TurnOnAutoSecure();
    std::vector<uint8_t> image = Image();
    ASSERT_EQ(Program(image), ZUV_DEVICE_OK);
    EXPECT_EQ(Socket(kSecurityRegister), 0x80);
    EXPECT_TRUE(recorder.Logged("Reading the security register", 2));
    EXPECT_TRUE(recorder.Logged("Programing the security register", 2));

    // With the verify suppressed the program step's result stands, and the bit is still set.
    Control<VexiloResetFn>(VEXILO_RESET)();
    ASSERT_EQ(library.Select(), ZUV_TRUE); // a new selection switches the option off
    TurnOnAutoSecure();
    recorder.settings["Device.SuppressVerify"] = true;
    recorder.logs.clear();
    ASSERT_EQ(Program(image), ZUV_DEVICE_OK);
    EXPECT_FALSE(recorder.Logged("Verify Device 00000020 to 0000004F", 3));
    EXPECT_EQ(Socket(kSecurityRegister), 0x80);

    ASSERT_EQ(library.Select(), ZUV_TRUE);
    // Resetting the bench between two selections clears the socket, so the final program starts
    // blank. No TurnOnAutoSecure follows, so the register must stay 0.
    Control<VexiloResetFn>(VEXILO_RESET)();
    ASSERT_EQ(library.Select(), ZUV_TRUE);
    ASSERT_EQ(Program(image), ZUV_DEVICE_OK);
    EXPECT_EQ(Socket(kSecurityRegister), 0);
}

// 0x200 lies in the second region, so the blank check before programming fails and asks. No aborts
// with 0x100 still erased; Yes programs anyway and logs a notice at level 1.
TEST_F(VelnorOperationsTest, ANonBlankPartIsProgrammedOnlyWhenTheUserSaysSo) {
    Control<VexiloPokeFn>(VEXILO_POKE)(0x200, 0x12);
    std::vector<uint8_t> image = Image();
    boxes.Answer(IdNo);
    EXPECT_EQ(Program(image), ZUV_DEVICE_FAILED);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Device is NOT Blank - Do You Wish to Continue?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Programmer Warning");
    EXPECT_EQ(boxes.Boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.Boxes()[0].icon, MsgIcon::Question);
    EXPECT_TRUE(recorder.Logged("Blank Check Failed", 1));
    EXPECT_EQ(Socket(0x100), 0xFF);

    boxes.Answer(IdYes);
    EXPECT_EQ(Program(image), ZUV_DEVICE_OK);
    EXPECT_TRUE(recorder.Logged("Notice: Programming a non Blank Device", 1));
    EXPECT_EQ(Socket(0x100), image[0x100]);
}

// With the blank check suppressed, the non-blank byte at 0x200 goes unnoticed and no question is
// asked.
TEST_F(VelnorOperationsTest, SuppressedBlankCheckDoesNotAsk) {
    Control<VexiloPokeFn>(VEXILO_POKE)(0x200, 0x12);
    recorder.settings["Device.SuppressBlankcheck"] = true;
    std::vector<uint8_t> image = Image();
    EXPECT_EQ(Program(image), ZUV_DEVICE_OK);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The driver's failure code gives a box without a reason line, unlike a throw or a negative
// result; the driver's own text, naming 1234, goes to the level 2 result line.
TEST_F(VelnorOperationsTest, AByteThatWillNotProgramFailsTheVerify) {
    Control<VexiloStickFn>(VEXILO_STICK)(0x1234);
    std::vector<uint8_t> image = Image();
    EXPECT_EQ(Program(image), ZUV_DEVICE_FAILED);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Verify Device Failed");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Programmer Result");
    EXPECT_EQ(boxes.Boxes()[0].icon, MsgIcon::Error);
    const std::string driverText = DriverError();
    EXPECT_NE(driverText.find("1234"), std::string::npos) << driverText;
    EXPECT_TRUE(recorder.Logged("Result of last operation: '" + driverText + "'.", 2));
    // A failed operation leaves no checksum behind: the driver is asked.
    int32_t sum = 0;
    EXPECT_EQ(library.getLastChecksum(0, kLastAddress, &sum), ZUV_DEVICE_OK);
    int32_t driverSum = 0;
    // At most 255 × 16384 = 4177920, well within int32_t.
    for (int32_t address = 0; address < kDeviceSize; ++address)
        driverSum += Socket(address);
    EXPECT_EQ(sum, driverSum);
}

// Auto Secure never locks a part whose verify failed.
TEST_F(VelnorOperationsTest, AFailedVerifyLeavesTheSecurityRegisterAlone) {
    TurnOnAutoSecure();
    Control<VexiloStickFn>(VEXILO_STICK)(0x1234);
    std::vector<uint8_t> image = Image();
    EXPECT_EQ(Program(image), ZUV_DEVICE_FAILED);
    EXPECT_EQ(Socket(kSecurityRegister), 0);
    EXPECT_FALSE(recorder.LoggedAnything("Reading the security register"));
    EXPECT_FALSE(recorder.LoggedAnything("Programing the security register"));
}

// The driver fails the read of the second region: the walk stops there, the failure is
// reported with the driver's text, and no checksum is left behind.
TEST_F(VelnorOperationsTest, AReadThatFailsInItsSecondRegionStopsThere) {
    Control<VexiloFailFn>(VEXILO_FAIL)(VEXILO_READ_DEVICE, 2, 2, 0x100, 0, 0);
    // Zero-filled rather than erased, so any byte still 0 afterwards was never read.
    std::vector<uint8_t> read(kDeviceSize + 23, 0);
    EXPECT_EQ(library.readDevice(0, kLastAddress, read.data()), ZUV_DEVICE_FAILED);
    // The socket is blank, so a region that was read holds 0xFF.
    EXPECT_EQ(read[0x20], 0xFF) << "the first region was read";
    EXPECT_EQ(read[0x100], 0) << "the second failed";
    EXPECT_EQ(read[0x3FF0], 0) << "the third was not tried";
    EXPECT_TRUE(recorder.Logged("Read Device 00000100 to 00003EFF", 3));
    EXPECT_FALSE(recorder.LoggedAnything("Read Device 00003FF0 to 00003FFF"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Read Device Failed");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Programmer Result");
    const std::string driverText = DriverError();
    EXPECT_NE(driverText.find("0100"), std::string::npos) << driverText;
    EXPECT_TRUE(recorder.Logged("Result of last operation: '" + driverText + "'.", 2));
    EXPECT_EQ(LastChecksum(), 255 * kDeviceSize) << "no stored sum: the driver was asked";
}

// A negative driver result is no known failure: it fails the operation and is reported like a
// failure, with the code.
TEST_F(VelnorOperationsTest, ANegativeDriverResultFailsAndIsReportedWithTheCode) {
    // This time the first region's read answers -1, so nothing is read at all and the walk stops
    // before the second region.
    Control<VexiloFailFn>(VEXILO_FAIL)(VEXILO_READ_DEVICE, 1, -1, 0, 0, 0);
    std::vector<uint8_t> read(kDeviceSize + 23, 0);
    EXPECT_EQ(library.readDevice(0, kLastAddress, read.data()), ZUV_DEVICE_FAILED);
    EXPECT_EQ(read[0x20], 0);
    EXPECT_TRUE(recorder.Logged("Read Device 00000020 to 0000004F", 3));
    EXPECT_FALSE(recorder.LoggedAnything("Read Device 00000100 to 00003EFF"));
    const std::string unknown = "The programmer driver answered -1, which is no known result.";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Read Device Failed\n\r" + unknown);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Programmer Result");
    EXPECT_TRUE(recorder.Logged("Read Device Failed: " + unknown, 1));
    EXPECT_TRUE(recorder.Logged("Result of last operation: '" + DriverError() + "'.", 2));
    EXPECT_EQ(LastChecksum(), 255 * kDeviceSize);
}

// An end past the device is forced to 0x3FFF with a level 0 log and the read succeeds. A bad
// start, or a start after the end, is refused with a box and no log. The refusal then shows once
// as the next operation's result line, after which the driver's empty text returns.
TEST_F(VelnorOperationsTest, AddressRangesAreCheckedAndReported) {
    std::vector<uint8_t> image = Erased();
    EXPECT_EQ(library.readDevice(0, 0x5000, image.data()), ZUV_DEVICE_OK);
    EXPECT_TRUE(
        recorder.Logged("Device end address 00005000 is out of range, forcing to 00003FFF", 0));
    // A range of one word is a range.
    for (int32_t address : {0, 0x100, kLastAddress})
        EXPECT_EQ(library.readDevice(address, address, image.data()), ZUV_DEVICE_OK) << address;
    EXPECT_TRUE(boxes.Boxes().empty());

    // 0x5000 starts past the device; 0x10 starts after its end of 0x0F.
    for (const auto& [start, end] : {std::pair{0x5000, 0x5000}, std::pair{0x10, 0x0F}}) {
        boxes.Clear();
        recorder.logs.clear();
        EXPECT_EQ(library.readDevice(start, end, image.data()), ZUV_DEVICE_FAILED);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  "Invalid device address:\n\rThe device start address must be less than or "
                  "equal to the\n\rend address, and in the range of 00000000 to 00003FFF");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Device Programmer Error");
        EXPECT_EQ(boxes.Boxes()[0].icon, MsgIcon::Error);
        EXPECT_TRUE(recorder.logs.empty());
    }
    // The failure is reported once by the next result line, then the driver's text again.
    EXPECT_EQ(library.blankCheckDevice(0, kLastAddress), ZUV_DEVICE_OK);
    EXPECT_TRUE(recorder.Logged("Result of last operation: 'Device range check failed'.", 2));
    recorder.logs.clear();
    EXPECT_EQ(library.blankCheckDevice(0, kLastAddress), ZUV_DEVICE_OK);
    EXPECT_TRUE(recorder.Logged("Result of last operation: ''.", 2));
}

// Without a stored sum the driver sums the range asked for, its end forced to the device's last
// address as for every operation: the whole part, whatever lies past it.
TEST_F(VelnorOperationsTest, ALastChecksumPastTheDeviceSumsUpToItsLastAddress) {
    const struct {
        int32_t end;
        const char* forced; // the end as the log names it, null when it is within the device
    } cases[] = {
        {kLastAddress, nullptr}, {kDeviceSize, "00004000"}, {0x5000, "00005000"},
        {INT32_MAX, "7FFFFFFF"}, {-1, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        recorder.logs.clear();
        int32_t sum = 0;
        EXPECT_EQ(library.getLastChecksum(0, c.end, &sum), ZUV_DEVICE_OK);
        EXPECT_EQ(sum, 255 * kDeviceSize);
        std::vector<std::pair<std::string, int>> expected;
        // For an end within the device, expected stays empty, so the call must log nothing at all.
        if (c.forced)
            expected.emplace_back(std::string("Device end address ") + c.forced +
                                      " is out of range, forcing to 00003FFF",
                                  0);
        EXPECT_EQ(recorder.logs, expected);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// checksumDevice returns the region sum but stores nothing. The following LastChecksum therefore
// falls back to the driver's sum of the whole socket, including the 0xFF bytes outside the
// regions.
TEST_F(VelnorOperationsTest, ChecksumDeviceLeavesNoStoredSum) {
    std::vector<uint8_t> image = Image();
    ASSERT_EQ(Program(image), ZUV_DEVICE_OK);
    int32_t regionSum = 0;
    int32_t wholeSum = 0;
    for (int32_t address = 0; address < kDeviceSize; ++address) {
        regionSum += InRegion(address) ? Socket(address) : 0;
        wholeSum += Socket(address);
    }
    int32_t sum = 0;
    EXPECT_EQ(library.checksumDevice(0, kLastAddress, &sum), ZUV_DEVICE_OK);
    EXPECT_EQ(sum, regionSum);
    EXPECT_TRUE(recorder.Logged("Checksum Device 00000100 to 00003EFF", 3));
    EXPECT_EQ(LastChecksum(), wholeSum);
}

// The delivered row's ExpectedID is -1, so Program never reads the ID.
TEST_F(VelnorOperationsTest, TheDeliveredDeviceHasNoIdCheck) {
    std::vector<uint8_t> image = Image();
    ASSERT_EQ(Program(image), ZUV_DEVICE_OK);
    EXPECT_FALSE(recorder.LoggedAnything("Reading Device ID"));
}

// The driver refuses the row's alias at initialization, so Select fails after the match. The box
// and the level 0 log use the default names as passed, "Motorola 68HC705C9A", and the operations
// stay unarmed.
TEST_F(VelnorOperationsTest, ARefusedDeviceLeavesTheOperationsUnarmed) {
    Control<VexiloRefuseAliasFn>(VEXILO_REFUSE_ALIAS)("68HC705C9A_DIP");
    EXPECT_EQ(library.Select(), ZUV_FALSE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Device Algorithm - Motorola 68HC705C9A Failed to Initialize");
    EXPECT_TRUE(recorder.Logged("Device Algorithm - Motorola 68HC705C9A Failed to Initialize", 0));
    std::vector<uint8_t> image = Erased();
    EXPECT_EQ(library.readDevice(0, kLastAddress, image.data()), ZUV_DEVICE_FAILED);
    EXPECT_TRUE(recorder.Logged("Call to function DeviceOperation with unassigned pointers", 0));
}

// The failed load keeps the driver the bench bound earlier, so selection and programming still
// work.
TEST_F(VelnorOperationsTest, ADriverThatDoesNotLoadLeavesTheBoundDriverInPlace) {
    EXPECT_EQ(library.SetupProgDll(ZUV_FIXTURE_DIR "NoSuchDriver.dll"), ZUV_FALSE);
    EXPECT_EQ(library.Select(), ZUV_TRUE);
    std::vector<uint8_t> image = Image();
    EXPECT_EQ(Program(image), ZUV_DEVICE_OK);
    EXPECT_EQ(Socket(0x100), image[0x100]);
}

// The test build's row with the expected ID 0x00120034 and a 44-pin package.
class VelnorDeviceIdTest : public ::testing::Test, protected ProgrammerBench {
protected:
    // Loads the test build instead of the delivered library.
    VelnorDeviceIdTest() : ProgrammerBench(kVelnorTestRowsPath) {}
    void SetUp() override {
        ASSERT_EQ(library.Select("68HC705C9A", "Motorola", "Plcc", 44, 8), ZUV_TRUE);
        recorder.logs.clear();
    }
};

// The manufacturer ID is compared with 0x12 and the device ID with 0x34, each printed in hex
// without leading zeros. 0x123 fails, so the manufacturer ID is compared in full, not cut to a
// byte. A suppressed part is neither read nor logged, and with both suppressed "Reading Device ID"
// does not appear. A mismatch asks; only Yes lets the program go on.
TEST_F(VelnorDeviceIdTest, TheIdIsCheckedBeforeProgramming) {
    struct Case {
        const char* what;
        int32_t manufacturer;
        int32_t device;
        bool suppressManufacturer;
        bool suppressDevice;
        int answer; // 0: no box expected
        bool programmed;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"match",
         0x12,
         0x34,
         false,
         false,
         0,
         true,
         {"Reading Device ID", "Manufacturer ID = 12 expected 12", "Device ID = 34 expected 34"}},
        {"wrong device, No", 0x12, 0x35, false, false, IdNo, false, {"Device ID = 35 expected 34"}},
        {"wrong device, Yes", 0x12, 0x35, false, false, IdYes, true, {}},
        {"wide id", 0x123, 0x34, false, false, IdNo, false, {"Manufacturer ID = 123 expected 12"}},
        {"manufacturer suppressed", 0x99, 0x34, true, false, 0, true, {"Reading Device ID"}},
        {"device suppressed",
         0x12,
         0x99,
         false,
         true,
         0,
         true,
         {"Manufacturer ID = 12 expected 12"}},
        {"both suppressed", 0x99, 0x99, true, true, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a reset bench and a fresh selection. Without this, an earlier
        // programmed case would leave 0x100 written, and the blank check would ask before the ID
        // check.
        Control<VexiloResetFn>(VEXILO_RESET)();
        ASSERT_EQ(library.Select("68HC705C9A", "Motorola", "Plcc", 44, 8), ZUV_TRUE);
        Control<VexiloSetDeviceIdFn>(VEXILO_SET_DEVICE_ID)(c.manufacturer, c.device);
        recorder.settings["Device.SuppressManufacturerID"] = c.suppressManufacturer;
        recorder.settings["Device.SuppressDeviceID"] = c.suppressDevice;
        recorder.logs.clear();
        boxes.Clear();
        // An answer is scripted only when a box is expected; 0 means none is.
        if (c.answer)
            boxes.Answer(c.answer);

        std::vector<uint8_t> image = Image();
        // DeviceResult turns c.programmed into the code the entry should return.
        EXPECT_EQ(library.programDevice(0, kLastAddress, image.data()), DeviceResult(c.programmed));
        for (const std::string& line : c.lines)
            EXPECT_TRUE(recorder.LoggedAnything(line)) << line;
        EXPECT_EQ(recorder.LoggedAnything("Reading Device ID"),
                  !(c.suppressManufacturer && c.suppressDevice));
        // 0x99 is used only where that part is suppressed, so this line must never appear.
        EXPECT_EQ(recorder.LoggedAnything("Manufacturer ID = 99 expected 12"), false);
        EXPECT_EQ(Socket(0x100), c.programmed ? image[0x100] : 0xFF);
        ASSERT_EQ(boxes.Boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes.Boxes()[0].caption, "Device Programmer Warning");
            EXPECT_EQ(boxes.Boxes()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(boxes.Boxes()[0].icon, MsgIcon::Warning);
            EXPECT_EQ(boxes.Boxes()[0].text,
                      "Incorrect Device ID\n\r\n\rPossible causes are:\n\r  1. The device in the "
                      "socket may not be the one currently selected.\n\r  2. The device may not "
                      "be properly seated in the socket.\n\r  3. The device may be damaged.\n\r\n"
                      "\rDo you wish to continue?");
        }
    }
}

} // namespace
} // namespace zuv::test

// The device library on its own: framework structure, enumeration, selection and the state
// right after load, with recording framework callbacks and no working programmer.
#include <gtest/gtest.h>

#include <string>

#include "devlib/FrameworkRecorder.h"
#include "devlib/VelnorLibrary.h"
#include "support/LibraryLoaded.h"
#include "support/ScopedMisbehaviour.h"
#include "support/ScriptedMessageBoxes.h"

namespace zuv::test {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using enum FrameworkCallback;

// Every test gets a freshly loaded library. recorder and boxes are declared before library, so
// they are built before the load and, because members are destroyed in reverse order, outlive it;
// the library is unloaded before its callbacks' targets go away.
class VelnorLibraryTest : public ::testing::Test {
protected:
    // The path parameter lets derived fixtures load the test build with its extra rows instead.
    explicit VelnorLibraryTest(const std::string& libraryPath = kVelnorPath)
        : library(libraryPath) {}

    void SetUp() override {
        // ASSERT in SetUp ends the test when the library rejects the recorder's structure, since
        // every later check reads the recorder.
        ASSERT_EQ(library.SetupFramework(FrameworkRecorder::Structure()), ZUV_TRUE);
    }

    // Passes the names in a different case from the row ("68hc705c9a", "MOTOROLA", "dip"), so
    // every test through this helper also checks that matching ignores case.
    int32_t Select(int32_t pins = 40, int32_t bits = 8) {
        return library.Select("68hc705c9a", "MOTOROLA", "dip", pins, bits);
    }

    FrameworkRecorder recorder;
    ScriptedMessageBoxes boxes;
    VelnorLibrary library;
    // One full 0x4000-byte device image plus 23 spare bytes, zeroed afresh for each test because
    // the fixture is rebuilt per test.
    uint8_t buffer[0x4000 + 23] = {};
};

// GetDeviceWordSize logs its answer at level 4 through whatever framework the library holds after
// the setup call, so keepsCopy records whether logging still works. A version 6 structure is
// refused and leaves the library with no working log, while a wrong size or a set closing slot is
// refused yet logging still works.
TEST_F(VelnorLibraryTest, FrameworkStructureIsCheckedWhole) {
    struct Case {
        const char* what;
        int32_t version;
        int32_t size;
        bool endMarkerSet;
        int32_t accepted;
        bool keepsCopy;
    };
    const Case cases[] = {
        {"version 5", 5, FrameworkSize(5), false, ZUV_TRUE, true},
        {"version 6", 6, FrameworkSize(5), false, ZUV_FALSE, false},
        {"wrong size", 5, 108, false, ZUV_FALSE, true},
        {"closing slot set", 5, FrameworkSize(5), true, ZUV_FALSE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameworkStruct fs = FrameworkRecorder::Structure();
        fs.version = c.version;
        fs.size = c.size;
        if (c.endMarkerSet)
            fs.slot[FrameworkEndMarkerSlot(5)] = fs.slot[FrameworkSlotOf(5, LogMessage)];
        EXPECT_EQ(library.SetupFramework(fs), c.accepted);
        recorder.logs.clear();
        // The returned width is not checked here; only whether the log line appears.
        library.getDeviceWordSize();
        EXPECT_EQ(recorder.Logged("Function GetDeviceWordSize returned - 8", 4), c.keepsCopy);
    }
}

// Both slots are cleared, yet the setup is accepted. Reading a boolean through the missing getter
// logs the null pointer at level 0 and yields false, so the setting SuppressBlankcheck = true is
// never seen and the blank check runs.
TEST_F(VelnorLibraryTest, MissingSlotsAreReportedAndReadFalse) {
    FrameworkStruct fs = FrameworkRecorder::Structure();
    fs.slot[FrameworkSlotOf(5, GetGlobalBoolean)] = nullptr;
    fs.slot[FrameworkSlotOf(5, PutGlobalGroupBoolean)] = nullptr;
    ASSERT_EQ(library.SetupFramework(fs), ZUV_TRUE);
    recorder.settings["Device.SuppressBlankcheck"] = true;

    library.programDevice(0, 0x3FFF, buffer);
    EXPECT_TRUE(recorder.Logged("FRAMEWK - get_global_boolean pointer is null", 0));
    // The blank check was not suppressed: it ran (and failed, not being armed).
    EXPECT_TRUE(recorder.Logged("Blank Check Failed", 1));

    // 28 pins matches no row. The selection's attempt to write a setting through the missing
    // putter is logged and nothing reaches recorder.writes.
    Select(28);
    EXPECT_TRUE(recorder.Logged("FRAMEWK - put_globalgroup_boolean pointer is null", 0));
    EXPECT_TRUE(recorder.writes.empty());
}

// The message box shows the whole 328-character text, while the log receives only its first 255
// characters.
TEST_F(VelnorLibraryTest, LongLogTextsAreCutAt255Characters) {
    const std::string name(300, 'N');
    library.Select(name.c_str(), "Motorola", "Dip", 40, 8);
    const std::string full = "Device Selection - Motorola " + name + " Failed";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, full);
    EXPECT_TRUE(recorder.Logged(full.substr(0, 255), 0));
}

// Run twice to show that resetDeviceRecordPtr rewinds the cursor. After the single row,
// getNextDevice keeps answering null rather than wrapping around.
TEST_F(VelnorLibraryTest, EnumeratesItsOneDeviceOnce) {
    for (int pass = 0; pass < 2; ++pass) {
        library.resetDeviceRecordPtr();
        const DevRec* record = library.getNextDevice();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->RecType, 2);
        EXPECT_STREQ(record->DeviceName, "68HC705C9A");
        EXPECT_STREQ(record->Manufacturer, "Motorola");
        EXPECT_STREQ(record->DeviceType, "Micro");
        EXPECT_EQ(record->WordBits, 8);
        EXPECT_EQ(record->DeviceSize, 0x4000);
        EXPECT_STREQ(record->Package, "Dip");
        EXPECT_EQ(record->PinCount, 40);
        // -1 goes with the delivered row having no ID check; see TheDeliveredDeviceHasNoIdCheck.
        EXPECT_EQ(record->ExpectedID, -1);
        EXPECT_STREQ(record->Alias, "68HC705C9A_DIP");
        EXPECT_EQ(record->ProgrammerMask, 4);
        EXPECT_EQ(library.getNextDevice(), nullptr);
        EXPECT_EQ(library.getNextDevice(), nullptr);
    }
}

// Right after load, the queries answer for the first row, but no driver has prepared the device,
// so the read fails with a level 0 log and no box.
TEST_F(VelnorLibraryTest, RightAfterLoadTheFirstRowCountsAsSelectedButNothingRuns) {
    EXPECT_EQ(library.getDeviceWordSize(), 8);
    EXPECT_EQ(library.getDeviceSize(), 0x4000);
    // The size is logged as eight hex digits with an "h" suffix, whereas the word size is logged
    // in decimal.
    EXPECT_TRUE(recorder.Logged("Function GetDeviceSize returned - 00004000h", 4));

    EXPECT_EQ(library.readDevice(0, 0x3FFF, buffer), ZUV_DEVICE_FAILED);
    EXPECT_TRUE(recorder.Logged("Call to function DeviceOperation with unassigned pointers", 0));
    EXPECT_TRUE(boxes.Boxes().empty());

    library.resetMiscFunct();
    const MiscFunctRecord* misc = library.getNextMiscFunct();
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(misc->RecType, 2);
    EXPECT_STREQ(misc->FunctionName, "Auto Security");
    EXPECT_STREQ(misc->GlyphName, "");
    EXPECT_EQ(misc->NumGlyphs, 0);
    EXPECT_EQ(misc->FunctionID, 1);
    EXPECT_STREQ(misc->FunctionHint, "Setting of the auto security option");
    EXPECT_EQ(library.getNextMiscFunct(), nullptr);
}

// One row and one misc function are consumed first, so each non-null result after the version
// query shows that a cursor was rewound. A size of 0 shows that the row was deselected.
TEST_F(VelnorLibraryTest, TheVersionQueryRewindsTheCursorsAndDeselects) {
    ASSERT_NE(library.getNextDevice(), nullptr);
    library.resetMiscFunct();
    ASSERT_NE(library.getNextMiscFunct(), nullptr);

    EXPECT_EQ(library.Entry<DeviceGetDllVersionFn>("get_dll_version")(), 1);
    EXPECT_EQ(library.getDeviceSize(), 0);
    // Without the rewind this would be null, because the only row was already taken at the start
    // of the test.
    EXPECT_NE(library.getNextDevice(), nullptr);
    // Without a driver the selection fails at the programmer, but the row is selected again.
    Select();
    EXPECT_NE(library.getNextMiscFunct(), nullptr);
}

// Wrong pin count (28) and wrong width (16) each fail the match. A failed match still writes
// ByteSwap as false, shows an Error box and logs at level 0. Afterwards nothing is selected: the
// queries answer 0, every operation fails, and nothing but the two query lines is logged.
TEST_F(VelnorLibraryTest, ASelectionThatMatchesNoRowLeavesNothingSelected) {
    struct Case {
        int32_t pins;
        int32_t bits;
    };
    for (const Case c : {Case{28, 8}, Case{40, 16}}) {
        boxes.Clear();
        recorder.writes.clear();
        EXPECT_EQ(Select(c.pins, c.bits), ZUV_FALSE);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Device Selection - MOTOROLA 68hc705c9a Failed");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Device Selection");
        EXPECT_EQ(boxes.Boxes()[0].icon, MsgIcon::Error);
        EXPECT_TRUE(recorder.Logged("Device Selection - MOTOROLA 68hc705c9a Failed", 0));
        const std::vector<std::pair<std::string, bool>> written{
            {"Hidden.Suppress.ByteSwap", false}};
        EXPECT_EQ(recorder.writes, written);
    }

    boxes.Clear();
    recorder.logs.clear();
    int32_t sum = 0;
    EXPECT_EQ(library.getDeviceWordSize(), 0);
    EXPECT_EQ(library.getDeviceSize(), 0);
    EXPECT_TRUE(recorder.Logged("Function GetDeviceWordSize returned - 0", 4));
    EXPECT_TRUE(recorder.Logged("Function GetDeviceSize returned - 00000000h", 4));
    // Even a start of 0x5000 gives no range box here: with no row selected, the operations fail
    // before any address check.
    EXPECT_EQ(library.readDevice(0x5000, 0, buffer), ZUV_DEVICE_FAILED);
    EXPECT_EQ(library.programDevice(0, 0x3FFF, buffer), ZUV_DEVICE_FAILED);
    EXPECT_EQ(library.verifyDevice(0, 0x3FFF, buffer), ZUV_DEVICE_FAILED);
    EXPECT_EQ(library.blankCheckDevice(0, 0x3FFF), ZUV_DEVICE_FAILED);
    EXPECT_EQ(library.checksumDevice(0, 0x3FFF, &sum), ZUV_DEVICE_FAILED);
    EXPECT_EQ(library.getLastChecksum(0, 0x3FFF, &sum), ZUV_DEVICE_FAILED);
    EXPECT_EQ(library.getBufferChecksum(0, 0x3FFF, &sum, buffer), ZUV_DEVICE_FAILED);
    // The same invalid tag that InvalidTagsOfTheMiscFunctionAreLogged sees logged is silent here,
    // as the log count of two below shows.
    EXPECT_EQ(library.miscFunctDispatch(2), 0);
    library.resetMiscFunct();
    EXPECT_EQ(library.getNextMiscFunct(), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(recorder.logs.size(), 2u); // nothing but the two query lines
}

// The first call fails because the file is missing, the second because the library has no
// init_device. Selection then matches the row but fails at the driver: one box, no split record
// (unlike a successful selection), and the operations stay unarmed.
TEST_F(VelnorLibraryTest, ADriverThatCannotPrepareTheDeviceLeavesTheOperationsUnarmed) {
    EXPECT_EQ(library.SetupProgDll(ZUV_FIXTURE_DIR "NoSuchDriver.dll"), ZUV_FALSE);
    // A library that loads but has no init_device.
    EXPECT_EQ(library.SetupProgDll(ZUV_FIXTURE_DIR "Probe.dll"), ZUV_FALSE);

    EXPECT_EQ(Select(), ZUV_FALSE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The box text uses the names as the caller passed them, not the row's spelling.
    EXPECT_EQ(boxes.Boxes()[0].text, "Device Algorithm - MOTOROLA 68hc705c9a Failed to Initialize");
    EXPECT_TRUE(recorder.Logged("Device Alias - 68HC705C9A_DIP", 3));
    EXPECT_TRUE(recorder.splits.empty());
    EXPECT_EQ(library.getDeviceSize(), 0x4000); // the row stays selected

    EXPECT_EQ(library.blankCheckDevice(0, 0x3FFF), ZUV_DEVICE_FAILED);
    EXPECT_TRUE(recorder.Logged("Call to function DeviceOperation with unassigned pointers", 0));
}

// A driver without get_error still runs the operation. The result line, logged at level 2, then
// carries empty text.
TEST_F(VelnorLibraryTest, ADriverWithoutErrorTextGivesAnEmptyResultLine) {
    ASSERT_EQ(library.SetupProgDll(ZUV_FIXTURE_DIR "Prog/No_get_error.dll"), ZUV_TRUE);
    ASSERT_EQ(Select(), ZUV_TRUE);
    EXPECT_EQ(library.blankCheckDevice(0, 0x3FFF), ZUV_DEVICE_OK);
    EXPECT_TRUE(recorder.Logged("Result of last operation: ''.", 2));
}

// A driver error text without its end is no text: the result line leaves it out and says why.
TEST_F(VelnorLibraryTest, ADriverErrorTextWithoutAnEndIsLeftOut) {
    const std::string driverPath = ZUV_FIXTURE_DIR "Prog/Full.dll";
    // Declared before SetupProgDll, so the driver's get_error already misbehaves when the library
    // binds it. The object's lifetime bounds the misbehaviour.
    const ScopedMisbehaviour endless(driverPath, "get_error", GiveEndlessText);
    ASSERT_EQ(library.SetupProgDll(driverPath), ZUV_TRUE);
    ASSERT_EQ(Select(), ZUV_TRUE);
    EXPECT_EQ(library.blankCheckDevice(0, 0x3FFF), ZUV_DEVICE_OK);
    EXPECT_TRUE(recorder.Logged("Result of last operation: ''.", 2));
    EXPECT_TRUE(recorder.Logged(
        "The programmer driver's error text has no end within 65536 bytes; it is left out.", 1));
}

// A programmer driver that throws fails the operation and tells the person why, as a driver's
// failure code does: one "Programmer Result" box with the reason on its second line, and the
// reason in the log.
class VelnorThrowingDriverTest : public VelnorLibraryTest {
protected:
    // Forwards the path so VelnorThrowingIdReadTest can load the test build.
    explicit VelnorThrowingDriverTest(const std::string& libraryPath = kVelnorPath)
        : VelnorLibraryTest(libraryPath) {}

    const std::string driverPath = ZUV_FIXTURE_DIR "Prog/DeviceWork.dll";

    // The base SetUp runs first, so the framework is installed before the driver is bound and the
    // row is selected.
    void SetUp() override {
        VelnorLibraryTest::SetUp();
        ASSERT_EQ(library.SetupProgDll(driverPath), ZUV_TRUE);
        ASSERT_EQ(Select(), ZUV_TRUE);
    }

    // Clears boxes and logs so each case sees only its own output. Any name other than the four
    // listed must be "Checksum"; a mistyped name is recorded as a failure but still runs the
    // checksum.
    int32_t Run(const std::string& operation) {
        boxes.Clear();
        recorder.logs.clear();
        int32_t sum = 0;
        if (operation == "Read")
            return library.readDevice(0, 0x3FFF, buffer);
        if (operation == "Program")
            return library.programDevice(0, 0x3FFF, buffer);
        if (operation == "Verify")
            return library.verifyDevice(0, 0x3FFF, buffer);
        if (operation == "Blank Check")
            return library.blankCheckDevice(0, 0x3FFF);
        EXPECT_EQ(operation, "Checksum");
        return library.checksumDevice(0, 0x3FFF, &sum);
    }

    // The one box of a failed operation and the warning that names the reason.
    void ExpectReported(const std::string& boxText, const std::string& warning) const {
        // An ASSERT inside a void helper leaves only this helper, so the calling loop goes on to
        // its next case.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, boxText);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Programmer Result");
        EXPECT_EQ(boxes.Boxes()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(boxes.Boxes()[0].icon, MsgIcon::Error);
        EXPECT_TRUE(recorder.Logged(warning, 1)) << warning;
    }
};

// Each operation is crossed with two kinds of throw: a standard exception with its message, and an
// integer with none. For example, Read with read_device throwing the standard exception gives the
// box "Read Device Failed\n\rThe programmer driver failed: fixture failure." and the same reason
// after ": " in a level 1 log line.
TEST_F(VelnorThrowingDriverTest, AThrowFailsTheOperationWithTheReason) {
    struct Case {
        const char* operation;
        const char* entry;
    };
    const Case cases[] = {
        {"Read", "read_device"},
        {"Verify", "verify_device"},
        {"Blank Check", "blank_check"},
        {"Checksum", "checksum_device"},
        {"Program", "program_device"},
        // The steps around the programming fail the Program too.
        {"Program", "set_status_mode"},
        {"Program", "blank_check"},
        {"Program", "verify_device"},
    };
    struct Throw {
        int how;
        const char* reason;
    };
    const Throw throws[] = {{ThrowStandard, "fixture failure"},
                            {ThrowInteger, "an exception that carries no message"}};
    for (const Case& c : cases)
        for (const Throw& t : throws) {
            SCOPED_TRACE(std::string(c.operation) + ", " + c.entry + " throws " + t.reason);
            // Scoped to one iteration, so exactly one entry throws in each case and the next case
            // starts with a well-behaved driver.
            const ScopedMisbehaviour throwing(driverPath, c.entry, t.how);
            EXPECT_EQ(Run(c.operation), ZUV_DEVICE_FAILED);
            const std::string failed = std::string(c.operation) + " Device Failed";
            const std::string reason =
                std::string("The programmer driver failed: ") + t.reason + ".";
            ExpectReported(failed + "\n\r" + reason, failed + ": " + reason);
        }
}

// A throw after the operation has shown its failure box is only logged; one before it, or
// after a success, gets the box.
TEST_F(VelnorThrowingDriverTest, AThrowAfterTheFailureBoxIsLoggedOnly) {
    struct Case {
        const char* operation;
        const char* failing; // answers a failure code; "none" is no entry
        const char* throwing;
        bool boxedBefore;
    };
    const Case cases[] = {
        {"Read", "read_device", "get_error", true},
        {"Verify", "verify_device", "get_error", true},
        {"Blank Check", "blank_check", "get_error", true},
        {"Checksum", "read_device", "get_error", true},
        {"Program", "program_device", "get_error", true},
        {"Read", "read_device", "get_programmer_result", false},
        {"Program", "verify_device", "get_programmer_result", false},
        {"Read", "none", "get_error", false},
        {"Program", "none", "get_error", false},
    };
    const std::string reason = "The programmer driver failed: fixture failure.";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + ", " + c.failing + " fails, " + c.throwing +
                     " throws");
        // Both objects live until the end of the iteration, so the failure and the throw apply
        // together to this one Run.
        const ScopedMisbehaviour failing(driverPath, c.failing, AnswerFailure);
        const ScopedMisbehaviour throwing(driverPath, c.throwing, ThrowStandard);
        EXPECT_EQ(Run(c.operation), ZUV_DEVICE_FAILED);
        const std::string failed = std::string(c.operation) + " Device Failed";
        // For example, Read failing at read_device with get_error throwing gives just "Read Device
        // Failed" in the box, and the log line "Read Device Failed: The programmer driver failed:
        // fixture failure."
        ExpectReported(c.boxedBefore ? failed : failed + "\n\r" + reason, failed + ": " + reason);
    }
}

// The test build's row with an expected ID, which Program reads first.
class VelnorThrowingIdReadTest : public VelnorThrowingDriverTest {
protected:
    // Loads the test build, whose Plcc row carries an expected ID.
    VelnorThrowingIdReadTest() : VelnorThrowingDriverTest(kVelnorTestRowsPath) {}
};

TEST_F(VelnorThrowingIdReadTest, AThrowingIdReadFailsTheProgram) {
    // Replaces the selection made in SetUp with the row that has an ID, so Program reads the ID
    // first.
    ASSERT_EQ(library.Select("68HC705C9A", "Motorola", "Plcc", 44, 8), ZUV_TRUE);
    const ScopedMisbehaviour throwing(driverPath, "get_device_id", ThrowStandard);
    EXPECT_EQ(Run("Program"), ZUV_DEVICE_FAILED);
    const std::string reason = "The programmer driver failed: fixture failure.";
    ExpectReported("Program Device Failed\n\r" + reason, "Program Device Failed: " + reason);
}

// The library holds one reference to the driver it loaded, however often it was handed the
// path, and lets go of it when it is unloaded itself.
TEST(VelnorDriverReference, UnloadingTheLibraryReleasesTheDriver) {
    const std::string driverPath = ZUV_FIXTURE_DIR "Prog/Full.dll";
    ASSERT_FALSE(IsLoaded(driverPath));
    {
        VelnorLibrary library;
        ASSERT_EQ(library.SetupProgDll(driverPath), ZUV_TRUE);
        ASSERT_EQ(library.SetupProgDll(driverPath), ZUV_TRUE);
        EXPECT_TRUE(IsLoaded(driverPath));
    }
    EXPECT_FALSE(IsLoaded(driverPath));
}

// The selection fails (28 pins), yet the six revision lines still close it, so they are taken from
// the end of the log. The first is logged at level 3 and the rest at level 4, and each must carry
// more than 8 characters after its prefix.
TEST_F(VelnorLibraryTest, EverySelectionEndsWithTheRevisionLines) {
    Select(28);
    const char* const prefixes[] = {"Device Library File ", "DevStart_Version ", "DevRec_Version ",
                                    "Framewk_Version ",     "Programr_Version ", "DevEnd_Version "};
    ASSERT_GE(recorder.logs.size(), 6u);
    const size_t first = recorder.logs.size() - 6;
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(prefixes[i]);
        const auto& [text, level] = recorder.logs[first + i];
        // rfind with position 0 can only match at the start, so this is a starts-with check.
        EXPECT_EQ(text.rfind(prefixes[i], 0), 0u) << text;
        EXPECT_GT(text.size(), std::string(prefixes[i]).size() + 8);
        EXPECT_EQ(level, i == 0 ? 3 : 4);
    }
}

// Only tag 1 (Auto Security) is listed. With a row selected, any other tag returns 0 and is logged
// at level 0.
TEST_F(VelnorLibraryTest, InvalidTagsOfTheMiscFunctionAreLogged) {
    EXPECT_EQ(library.miscFunctDispatch(2), 0);
    EXPECT_TRUE(recorder.Logged("Call to MiscFunctDispatch with an invalid tag number of 2", 0));
}

// The test build lists four rows, one of them under a second maker. Either maker name, in any
// case, or "SGS/ST" selects it, while Philips matches nothing.
TEST(VelnorTestRows, ACombinedManufacturerIsListedAndSelectedUnderBothMakers) {
    FrameworkRecorder recorder;
    ScriptedMessageBoxes boxes;
    VelnorLibrary library(kVelnorTestRowsPath);
    std::vector<std::string> makers;
    library.resetDeviceRecordPtr();
    while (const DevRec* record = library.getNextDevice())
        makers.push_back(record->Manufacturer);
    const std::vector<std::string> expected{"Motorola", "Motorola", "SGS Thomson",
                                            "ST Microelectronics"};
    EXPECT_EQ(makers, expected);

    for (const char* maker : {"sgs thomson", "ST MICROELECTRONICS", "SGS/ST"}) {
        SCOPED_TRACE(maker);
        boxes.Clear();
        // A "Failed to Initialize" box can only come after a row matched, so it proves the match.
        library.Select("68HC705C9A", maker, "Qfp", 44, 8);
        // Selected: without a driver the failure is the programmer's, not the match's.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].text.find("Failed to Initialize"), std::string::npos);
    }
    library.Select("68HC705C9A", "Philips", "Qfp", 44, 8);
    // back() because the boxes were not cleared after the loop.
    EXPECT_EQ(boxes.Boxes().back().text, "Device Selection - Philips 68HC705C9A Failed");
}

} // namespace
} // namespace zuv::test

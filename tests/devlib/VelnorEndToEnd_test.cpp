// The device library as the program uses it: found by the device tree, activated through the
// program's wrapper with the demo programmer, and run on the edit buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Vexilo/VexiloControl.h"
#include "devlib/VelnorLibrary.h"
#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/devices/TDeviceList.h"
#include "framework/devices/TDeviceRec.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "support/LogLines.h"
#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"

#include "devlib/DialogDriver.h"
#include "devlib/ProgrammerBench.h"

namespace zuv::test {
namespace {

using platform::IdNo;
using platform::IdYes;

// The three regions InRegion accepts are 48, 15872 and 16 bytes long, 15936 in all. Erased at 0xFF
// they sum to 255 * 15936 = 4063680. The whole 16384-byte range sums to 4177920.
constexpr int32_t kBlankSum = 255 * (48 + 15872 + 16);

// Matches ProgrammerBench::Image below kDeviceSize and wraps to a byte. For example, 0x100 gives
// 1795, which wraps to 3, unlike the erased 0xFF.
uint8_t Pattern(int32_t address) {
    return static_cast<uint8_t>(address * 7 + 3);
}

// Points the shared Log and VirtBuffer globals at its own members for each test and clears them
// afterwards. The programmer is shared with every device wrapper Activate creates.
class VelnorEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's handle and the programmer load the same driver module, so the socket holds
        // whatever an earlier test left unless it is reset first.
        Control<VexiloResetFn>(VEXILO_RESET)();
        Log = &log;
        log.SetDisplay(&display);
        log.SetLevel(4);
        VirtBuffer = &buffer;
        // The demo programmer answers with its name.
        ASSERT_EQ(programmer->InitProgrammer(""), "DEMO");
    }
    void TearDown() override {
        // Releases the active device before the globals it was given are cleared.
        ReplaceActiveDevDLL();
        VirtBuffer = nullptr;
        log.SetDisplay(nullptr);
        Log = nullptr;
    }

    // Activates a device of a library as the program does: the wrapper first, then selection.
    bool Activate(const std::string& library = kVelnorPath, const std::string& package = "Dip",
                  int32_t pins = 40) {
        // Releases the old wrapper first. Otherwise make_unique would build the new one while the
        // old one is still active.
        device = ReplaceActiveDevDLL();
        device = ReplaceActiveDevDLL(std::make_unique<TDevDLL>(library, programmer));
        return device->SelectDevice("68HC705C9A", "Motorola", package, pins, 8);
    }

    template <class Fn> Fn Control(const char* name) const {
        const Fn fn = driver.Function<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }
    int32_t Socket(int32_t address) const { return Control<VexiloPeekFn>(VEXILO_PEEK)(address); }

    // Matches only the end of a display line, after whatever prefix the log puts before "): ".
    bool Logged(const std::string& text) const { return display.HasEnding("): " + text); }

    // Only the device's own 0x4000 bytes are written; the rest of the buffer is left as it is.
    void FillBuffer() {
        for (int32_t address = 0; address < kDeviceSize; ++address)
            buffer.WriteByte(static_cast<uint32_t>(address), Pattern(address));
    }

    void SetAutoSecure(bool on) {
        // Must be scheduled before the dispatch, because the modal dialog blocks that call until
        // it closes.
        WhenDialogOpens([on](QDialog& dialog) {
            Child<QCheckBox>(dialog, "CheckBox").setChecked(on);
            Child<QPushButton>(dialog, "Ok").click();
        });
        device->DispatchMiscFunction(1);
    }

    ScopedConfig config;
    test::LogLines display;
    TLog log;
    TVirtBuffer buffer{0x100000};
    ScriptedMessageBoxes boxes;
    platform::DynamicLibrary driver{kVexiloPath};
    std::shared_ptr<TProgDLL> programmer = std::make_shared<TProgDLL>(kVexiloPath, "Zuv");
    TDevDLL* device = nullptr; // the active one
};

TEST_F(VelnorEndToEndTest, TheTreeListsTheDeviceAndSelectingItPreparesTheProgrammer) {
    TDeviceList list;
    list.ScanDirectory(ZUV_HOME_DIR "Devs", programmer);
    TDeviceRec* node = &list.Root();
    // Descends one level per name, so each name must be a child of the one found before it.
    for (const char* name : {"Micro", "Motorola", "68HC705C9A", "Dip", "40", "8"}) {
        ASSERT_NE(node = node->FindChild(name), nullptr) << name;
        EXPECT_EQ(node->Name(), name);
    }
    EXPECT_EQ(node->Alias(), "68HC705C9A_DIP");

    ASSERT_TRUE(Activate());
    EXPECT_TRUE(Logged("Device Selection - MOTOROLA 68HC705C9A DIP40"));
    EXPECT_EQ(device->Geometry()->DeviceSize(), kDeviceSize);
    // Selecting the device leaves this hidden setting on.
    EXPECT_TRUE(config.Config().ReadGroupBool("Hidden", "Suppress", "DevicePointers"));
    ASSERT_EQ(device->MiscFunctionCount(), 1);
    EXPECT_EQ(device->MiscFunction(0)->FunctionName(), "Auto Security");
    EXPECT_EQ(device->GetEraseValue(), 255);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(VelnorEndToEndTest, BlankCheckStoresTheErasedSumForOneDelivery) {
    ASSERT_TRUE(Activate());
    EXPECT_EQ(device->BlankCheckDevice(), ZUV_DEVICE_OK);
    // The first read gives the region sum the blank check stored. Every later read gives the
    // driver's whole-range sum.
    EXPECT_EQ(device->GetLastChecksum(), kBlankSum);
    EXPECT_EQ(device->GetLastChecksum(), 255 * kDeviceSize); // the driver's whole-range sum
}

TEST_F(VelnorEndToEndTest, ProgramVerifyAndReadGiveTheBufferBackInTheRegions) {
    ASSERT_TRUE(Activate());
    FillBuffer();
    ASSERT_EQ(device->ProgramDevice(buffer), ZUV_DEVICE_OK);
    EXPECT_EQ(Socket(kSecurityRegister), 0); // programmed unsecured

    // Zeroes the device range so that ReadDevice has to rewrite every byte. Bytes outside the
    // regions come back as 0xFF, and the security register comes back as 0.
    for (int32_t address = 0; address < kDeviceSize; ++address)
        buffer.WriteByte(static_cast<uint32_t>(address), 0);
    ASSERT_EQ(device->ReadDevice(buffer), ZUV_DEVICE_OK);
    for (int32_t address = 0; address < kDeviceSize; ++address) {
        const int expected = address == kSecurityRegister ? 0
                             : InRegion(address)          ? Pattern(address)
                                                          : 0xFF;
        ASSERT_EQ(buffer.ReadByte(static_cast<uint32_t>(address)), expected) << address;
    }
    EXPECT_EQ(device->VerifyDevice(buffer), ZUV_DEVICE_OK);
}

TEST_F(VelnorEndToEndTest, AutoSecureLeavesTheSecurityBitSetUntilTheNextSelection) {
    ASSERT_TRUE(Activate());
    SetAutoSecure(true);
    FillBuffer();
    ASSERT_EQ(device->ProgramDevice(buffer), ZUV_DEVICE_OK);
    // With Auto Secure on, programming also writes 0x80 into the security register.
    EXPECT_EQ(Socket(kSecurityRegister), 0x80);

    Control<VexiloResetFn>(VEXILO_RESET)();
    // Selecting again clears the Auto Secure choice, so the next program leaves the register at 0.
    ASSERT_TRUE(device->SelectDevice("68HC705C9A", "Motorola", "Dip", 40, 8));
    ASSERT_EQ(device->ProgramDevice(buffer), ZUV_DEVICE_OK);
    EXPECT_EQ(Socket(kSecurityRegister), 0);
}

TEST_F(VelnorEndToEndTest, ANonBlankPartIsProgrammedOnlyAfterYes) {
    ASSERT_TRUE(Activate());
    // One programmed byte makes the part non-blank, which brings up the warning before
    // programming.
    Control<VexiloPokeFn>(VEXILO_POKE)(0x3000, 0);
    FillBuffer();
    boxes.Answer(IdNo);
    EXPECT_EQ(device->ProgramDevice(buffer), ZUV_DEVICE_FAILED);
    // After No, nothing was written, so the region still reads erased.
    EXPECT_EQ(Socket(0x100), 0xFF);
    boxes.Answer(IdYes);
    EXPECT_EQ(device->ProgramDevice(buffer), ZUV_DEVICE_OK);
    EXPECT_EQ(Socket(0x100), Pattern(0x100));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].caption, "Programmer Warning");
}

TEST_F(VelnorEndToEndTest, AByteThatWillNotProgramIsReportedWithTheDriversText) {
    ASSERT_TRUE(Activate());
    // The byte at 0x2345 refuses to take a value, so programming fails at its verify step and logs
    // the driver's own error text.
    Control<VexiloStickFn>(VEXILO_STICK)(0x2345);
    FillBuffer();
    EXPECT_EQ(device->ProgramDevice(buffer), ZUV_DEVICE_FAILED);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Programmer Result");
    EXPECT_EQ(boxes.Boxes()[0].text, "Verify Device Failed");
    const char* text = driver.Function<const char* (*)()>("get_error")();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(Logged("Result of last operation: '" + std::string(text) + "'."));
}

TEST_F(VelnorEndToEndTest, ChecksumDeviceLeavesNoStoredSum) {
    ASSERT_TRUE(Activate());
    // Returns the region sum but stores none, so the next read falls back to the driver's sum.
    EXPECT_EQ(device->ChecksumDevice(), kBlankSum);
    EXPECT_EQ(device->GetLastChecksum(), 255 * kDeviceSize);
}

TEST_F(VelnorEndToEndTest, AFailedInitialisationLeavesTheOperationsUnarmed) {
    // The driver refuses this alias, so selection fails. The wrapper stays active but its
    // operations are not armed.
    Control<VexiloRefuseAliasFn>(VEXILO_REFUSE_ALIAS)("68HC705C9A_DIP");
    EXPECT_FALSE(Activate());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Device Algorithm - Motorola 68HC705C9A Failed to Initialize");
    EXPECT_EQ(device->ReadDevice(buffer), ZUV_DEVICE_FAILED);
    EXPECT_TRUE(Logged("Call to function DeviceOperation with unassigned pointers"));
}

TEST_F(VelnorEndToEndTest, TheDeviceIdIsCheckedWithTheSuppressSettings) {
    struct Case {
        const char* what;
        bool suppressManufacturer;
        bool suppressDevice;
        int answer; // 0: no box expected
        int32_t result;
    };
    const Case cases[] = {
        {"no setting, No", false, false, IdNo, ZUV_DEVICE_FAILED},
        {"no setting, Yes", false, false, IdYes, ZUV_DEVICE_OK},
        {"device ID suppressed", false, true, 0, ZUV_DEVICE_OK},
        {"both suppressed", true, true, 0, ZUV_DEVICE_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets before setting the ID, so each case starts from the same driver state.
        Control<VexiloResetFn>(VEXILO_RESET)();
        Control<VexiloSetDeviceIdFn>(VEXILO_SET_DEVICE_ID)(0x12, 0x99);
        config.Config().WriteBool("Device", "SuppressManufacturerID", c.suppressManufacturer);
        config.Config().WriteBool("Device", "SuppressDeviceID", c.suppressDevice);
        // Uses the test-rows library in its Plcc 44 package, whose expected ID differs from the
        // one set above.
        ASSERT_TRUE(Activate(kVelnorTestRowsPath, "Plcc", 44));
        // Cleared after activation, so only ProgramDevice's boxes and log lines are counted.
        boxes.Clear();
        display.lines.clear();
        if (c.answer)
            boxes.Answer(c.answer);
        FillBuffer();
        EXPECT_EQ(device->ProgramDevice(buffer), c.result);
        ASSERT_EQ(boxes.Boxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes.Boxes()[0].caption, "Device Programmer Warning");
        }
        // The manufacturer setting decides whether the ID is read at all. The device setting
        // decides whether a mismatch is logged and asked about.
        EXPECT_EQ(Logged("Reading Device ID"), !c.suppressManufacturer);
        EXPECT_EQ(Logged("Device ID = 99 expected 34"), !c.suppressDevice);
    }
}

} // namespace
} // namespace zuv::test

/*
 * Tests the device-library wrapper TDevDLL against fixture libraries and one delivered library,
 * each test sharing the FixtureDevTest members: the buffer, the display log, the config, the
 * programmer and the DebugMode flag. A typical test builds a wrapper with Make or Selected and
 * steers the fixture library through FixtureDevControls (result, read data, erase value, device
 * size). It then runs one operation and checks three things: what the library saw, what came back
 * into the buffer, and what was logged or shown in message boxes. Controls such as erase value and
 * device size are set before the wrapper is made, while the byte-swap settings are written after
 * selection.
 */
#include "framework/devices/TDevDLL.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDeviceRec.h"
#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/settings/TZUVConfig.h"
#include "support/FixtureDevice.h"
#include "support/LibraryLoaded.h"
#include "support/ScopedMisbehaviour.h"
#include "support/ScriptedMessageBoxes.h"

namespace zuv {
namespace {

using test::FixtureDevControls;
using test::FixtureDevLib;
using test::IsLoaded;

// Directory of the fixture libraries, used here to name a library file that does not exist.
const std::string FixtureDir = ZUV_FIXTURE_DIR;
// The well-behaved fixture library that most tests wrap.
const std::string Good = FixtureDevLib("FxDevGood");

// Empty subclass so these tests get their own suite name while using the fixture's members
// unqualified.
class TDevDLLTest : public test::FixtureDevTest {};

TEST_F(TDevDLLTest, RefusedLibrariesSayWhyAndStayUnloaded) {
    struct Case {
        std::string path;
        std::string message;
    };
    // Each refused path must produce exactly its own message; only the blank path skips the unload
    // check, because it names no library.
    const Case cases[] = {
        {"", "TDevDLL called with blank 'Lib' parameter."},
        {FixtureDevLib("FxDevNoSize"),
         "Library " + FixtureDevLib("FxDevNoSize") + " is not a valid device library."},
        {FixtureDevLib("FxDevProgRefuses"), "Unable to initialize device library (" +
                                                FixtureDevLib("FxDevProgRefuses") +
                                                ") with programmer library."},
        {FixtureDevLib("FxDevFramework0"),
         "Unable to send framework struct to Library FxDevFramework0.dll."},
        {FixtureDevLib("FxDevFramework65"),
         "Unable to send framework struct to Library FxDevFramework65.dll."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.path), c.message);
        if (!c.path.empty()) {
            EXPECT_FALSE(IsLoaded(c.path)) << c.path;
        }
    }
    const std::string missing = FixtureDir + "Missing.dll";
    // Only the prefix is fixed, since the text after "The error was: '" is the system's; rfind
    // from position 0 returning 0 is a starts-with test.
    EXPECT_EQ(ErrorOf(missing).rfind("Unable to load library " + missing +
                                         ".\nLoadLibrary call did not return a valid value.\n"
                                         "The error was: '",
                                     0),
              0u);
    // A null programmer must throw from the constructor itself; FAIL is reached only if it does
    // not.
    try {
        TDevDLL dll(Good, nullptr);
        FAIL();
    } catch (const EZuvError& e) {
        EXPECT_STREQ(e.what(), "TDevDLL called with NULL 'Prog' parameter.");
    }
}

// A framework-version refusal is only logged outside debug mode; in debug mode it also raises
// exactly one error box.
TEST_F(TDevDLLTest, RefusedFrameworkIsLoggedAndShownInDebugMode) {
    test::ScriptedMessageBoxes boxes;
    ErrorOf(FixtureDevLib("FxDevFramework65"));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(
        display.Has("TDevDLL:FxDevFramework65.dll expects framework structure version #65"));
    EXPECT_TRUE(display.Has("TDevDLL: SetupFrameStructP failed!"));
    DebugMode = true;
    ErrorOf(FixtureDevLib("FxDevFramework0"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text.rfind("TDevDLL: SetupFrameStructP failed!", 0), 0u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
}

TEST_F(TDevDLLTest, UnderscoreNamesServeAndMissingEntriesAnswerZero) {
    auto dll = Make(FixtureDevLib("FxDevUnderscore"));
    FixtureDevControls controls(FixtureDevLib("FxDevUnderscore"));
    EXPECT_TRUE(dll->SelectDevice("FX16", "Fixture", "Dip", 40, 16));
    EXPECT_FALSE(dll->HasProgramDevice() || dll->HasEraseDevice() || dll->HasVerifyDevice() ||
                 dll->HasBlankCheckDevice() || dll->HasBufferChecksum());
    EXPECT_TRUE(dll->HasReadDevice());
    EXPECT_EQ(dll->ProgramDevice(buffer), ZUV_DEVICE_FAILED);
    EXPECT_EQ(dll->VerifyDevice(buffer), ZUV_DEVICE_FAILED);
    EXPECT_EQ(dll->EraseDevice(), ZUV_DEVICE_FAILED);
    EXPECT_EQ(dll->BlankCheckDevice(), ZUV_DEVICE_FAILED);
    EXPECT_EQ(dll->ChecksumDevice(), std::nullopt);
    EXPECT_EQ(dll->GetLastChecksum(), std::nullopt);
    EXPECT_EQ(dll->GetBufferChecksum(buffer), std::nullopt);
    EXPECT_EQ(dll->GetNotes(), nullptr);
    // Without an erase value every preset byte is 0xFF.
    EXPECT_EQ(dll->GetEraseValue(), -1);
    dll->ReadDevice(buffer);
    const auto seen = controls.Seen();
    // FX16 has 0x80 words of 2 bytes, so 0x100 data bytes plus the 18-byte fencepost gives 0x112.
    ASSERT_EQ(seen.size(), 0x80u * 2 + 18);
    EXPECT_EQ(std::vector<uint8_t>(seen.begin(), seen.begin() + 0x100),
              std::vector<uint8_t>(0x100, 0xFF));
    // With no misc entries, dispatching index 1 must not create any function.
    dll->DispatchMiscFunction(1);
    EXPECT_EQ(dll->MiscFunctionCount(), 0);
    DebugMode = true;
    // The stale entry shows that FillAuxMenu empties the list even when it answers false in debug
    // mode.
    std::vector<std::string> menu{"stale"};
    EXPECT_FALSE(dll->FillAuxMenu(&menu));
    EXPECT_TRUE(menu.empty());
}

TEST_F(TDevDLLTest, NotesComeFromTheLibraryResource) {
    auto dll = Make(Good);
    const auto* notes = dll->GetNotes();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(std::string(notes->begin(), notes->end()), "Fixture notes.\r\nSecond line.\r\n");
    // A second call must return the same pointer, so the notes are kept after the first lookup.
    EXPECT_EQ(dll->GetNotes(), notes);
    // A library without the notes resource yields null rather than empty text.
    EXPECT_EQ(Make(FixtureDevLib("FxDevTwin"))->GetNotes(), nullptr);
}

TEST_F(TDevDLLTest, EnumDevicesKeepsWhatTheProgrammerSupports) {
    auto dll = Make(Good);
    TDeviceRec root;
    std::vector<std::unique_ptr<TDeviceRec>> chains;
    // Each chain's device name sits two levels below the chain root, hence the double Child(0).
    dll->EnumDevices(chains, &root);
    std::vector<std::string> devices;
    for (const auto& chain : chains)
        devices.push_back(chain->Child(0)->Child(0)->Name());
    // FXOTHER wants programmer mask 8; the type-1 record FX32 counts as mask 4.
    EXPECT_EQ(devices, (std::vector<std::string>{"FX8", "FX16", "FX32"}));
}

TEST_F(TDevDLLTest, SelectDeviceCutsTextsAndPreparesTheGeometry) {
    auto dll = Make(Good);
    FixtureDevControls controls(Good);
    int notified = 0;
    dll->SetGeometryNotification(
        [&](TDevGeometry&, bool, int32_t, int32_t, int32_t, int32_t) { ++notified; });
    // 60 N's are expected to reach the library cut to 49, and the 20-character package cut to its
    // first 14 characters, "PackageOfTwent".
    const std::string longName(60, 'N');
    const std::string longPackage = "PackageOfTwentyChars";
    EXPECT_FALSE(dll->SelectDevice(longName, longName, longPackage, 28, 8));
    EXPECT_EQ(controls.LastSelect(),
              std::string(49, 'N') + "|" + std::string(49, 'N') + "|PackageOfTwent|28|8");
    // The wrapper itself keeps the full, uncut texts, and so does the log line.
    EXPECT_EQ(dll->DeviceName(), longName);
    EXPECT_EQ(dll->Package(), longPackage);
    EXPECT_EQ(dll->PinCount(), "28");
    EXPECT_TRUE(display.Has("TDevDLL: Calling SelectDevice with: " + longName + " " + longName +
                            " " + longPackage + " 28"));
    // Refused, yet the geometry and the extra functions follow the library's answers.
    ASSERT_NE(dll->Geometry(), nullptr);
    EXPECT_EQ(dll->Geometry()->WordBits(), 8);
    EXPECT_EQ(dll->Geometry()->DeviceSize(), 0x100);
    EXPECT_EQ(dll->MiscFunctionCount(), 1);
    EXPECT_EQ(notified, 1);

    // Selecting again must reset splits from 2 back to 1; FX16's 0x80 words give end address 0x7F.
    dll->Geometry()->SetSplits(2);
    EXPECT_TRUE(dll->SelectDevice("FX16", "Fixture", "Dip", 40, 16));
    EXPECT_EQ(dll->Geometry()->Splits(), 1);
    EXPECT_EQ(dll->Geometry()->WordBits(), 16);
    EXPECT_EQ(dll->Geometry()->EndAddress(), 0x7F);
}

TEST_F(TDevDLLTest, ReadPresetsTheEraseValueByWordPosition) {
    struct Case {
        const char* device;
        int32_t pins, bits;
        const char* maker;
        const char* package;
        int32_t erase;
        std::vector<uint8_t> first;
    };
    const Case cases[] = {
        {"FX8", 28, 8, "Fixture", "Dip", 255, {0xFF, 0xFF, 0xFF}},
        {"FX16", 40, 16, "Fixture", "Dip", 255, {0xFF, 0x00, 0xFF, 0x00}},
        {"FX16", 40, 16, "Fixture", "Dip", 0x12345678, {0x78, 0x56, 0x78, 0x56}},
        {"FX16", 40, 16, "Fixture", "Dip", -1, {0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        // New controls per case, so Seen holds only this case's read.
        FixtureDevControls controls(Good);
        controls.SetEraseValue(c.erase);
        auto dll = Selected(c.device, c.pins, c.bits, c.maker, c.package);
        dll->ReadDevice(buffer);
        const auto seen = controls.Seen();
        ASSERT_GE(seen.size(), c.first.size());
        EXPECT_EQ(std::vector<uint8_t>(seen.begin(), seen.begin() + c.first.size()), c.first)
            << c.device << " " << c.erase;
    }
}

TEST_F(TDevDLLTest, TheLibrarySeesTheFencepostAfterTheData) {
    FixtureDevControls controls(Good);
    auto dll = Selected("FX8", 28, 8);
    dll->ProgramDevice(buffer);
    const auto seen = controls.Seen();
    // FX8 has 0x100 one-byte words, so the library sees 0x100 data bytes followed by the 18
    // fencepost bytes.
    ASSERT_EQ(seen.size(), 0x100u + 18);
    // Comparing 18 bytes covers the 17 visible characters plus the literal's terminating NUL.
    EXPECT_EQ(std::memcmp(seen.data() + 0x100, "WOMBLEXMUSTGONOW.", 18), 0);
}

TEST_F(TDevDLLTest, ByteSwappingFollowsTheTwoHiddenSettings) {
    for (int i = 0; i < 4; ++i)
        buffer.WriteByte(static_cast<uint32_t>(i), static_cast<uint8_t>(0x10 + i));
    struct Case {
        bool swap, suppress;
        std::vector<uint8_t> first;
    };
    // Swapping happens only when Device/ByteSwap is on and Suppress/ByteSwap is off: 10 11 12 13
    // becomes 11 10 13 12, while the suppressed case stays in order.
    for (const Case& c :
         {Case{false, false, {0x10, 0x11, 0x12, 0x13}}, Case{true, false, {0x11, 0x10, 0x13, 0x12}},
          Case{true, true, {0x10, 0x11, 0x12, 0x13}}}) {
        FixtureDevControls controls(Good);
        auto dll = Selected("FX16", 40, 16);
        config->WriteHiddenBool("Device", "ByteSwap", c.swap);
        config->WriteHiddenBool("Suppress", "ByteSwap", c.suppress);
        dll->VerifyDevice(buffer);
        const auto seen = controls.Seen();
        EXPECT_EQ(std::vector<uint8_t>(seen.begin(), seen.begin() + 4), c.first)
            << c.swap << c.suppress;
    }
    // Reading back swaps the same way.
    FixtureDevControls controls(Good);
    // The library returns A0 A1, which must land in the buffer swapped as A1 A0.
    controls.SetReadData({0xA0, 0xA1});
    auto dll = Selected("FX16", 40, 16);
    config->WriteHiddenBool("Device", "ByteSwap", true);
    config->WriteHiddenBool("Suppress", "ByteSwap", false);
    EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_OK);
    EXPECT_EQ(buffer.ReadByte(0), 0xA1);
    EXPECT_EQ(buffer.ReadByte(1), 0xA0);
}

TEST_F(TDevDLLTest, ReadCopiesBackOnSuccessOrWhenAllowed) {
    struct Case {
        int32_t result;
        bool allow;
        bool copied;
    };
    // Copy-back is expected on ZUV_DEVICE_OK, or for another result when
    // UserAbort/AllowUpdateBuffer is on; result 2 without the setting leaves the buffer zero.
    for (const Case& c : {Case{ZUV_DEVICE_OK, false, true}, Case{2, false, false},
                          Case{2, true, true}, Case{ZUV_DEVICE_FAILED, true, true}}) {
        // Zero the whole buffer so bytes left by the previous case cannot make a check pass.
        buffer.Fill(0, 0xFFFF, 0);
        config->WriteBool("UserAbort", "AllowUpdateBuffer", c.allow);
        FixtureDevControls controls(Good);
        controls.SetResult(c.result);
        controls.SetReadData({1, 2, 3});
        auto dll = Selected("FX8", 28, 8);
        EXPECT_EQ(dll->ReadDevice(buffer), c.result);
        EXPECT_EQ(buffer.ReadByte(1), c.copied ? 2 : 0) << c.result << c.allow;
        // Byte 0xFF is the last of FX8's 0x100 bytes; the read data covers only the first three
        // bytes, and the rest is expected as 0xA5, while 0x100 lies past the device.
        EXPECT_EQ(buffer.ReadByte(0xFF), c.copied ? 0xA5 : 0);
        EXPECT_EQ(buffer.ReadByte(0x100), 0) << "past the device";
    }
}

TEST_F(TDevDLLTest, CopyBackHonoursTheWriteWindowAndRecomputesTheChecksumOnce) {
    FixtureDevControls controls(Good);
    auto dll = Selected("FX8", 28, 8);
    buffer.SetAutoChecksum(true);
    int changes = 0;
    std::optional<int32_t> last;
    buffer.SetChangeCallback([&](std::optional<int32_t> sum) {
        ++changes;
        last = sum;
    });
    // Only 0x10..0x1F may change: 16 bytes of 0xA5 sum to 0xA50 (2640), delivered in one callback
    // rather than one per byte.
    buffer.SetWriteWindow(0x10, 0x1F);
    EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_OK);
    EXPECT_EQ(buffer.ReadByte(0x0F), 0);
    EXPECT_EQ(buffer.ReadByte(0x10), 0xA5);
    EXPECT_EQ(buffer.ReadByte(0x20), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 16 * 0xA5);
}

// Several devices side by side: the library gets only the selected split's words of the
// selected set, and a read writes back only those.
TEST_F(TDevDLLTest, SplitsAndSetsSelectTheirOwnWords) {
    // This pattern gives neighbouring bytes different values, so a word taken from the wrong split
    // or set would be noticed.
    for (uint32_t a = 0; a < 0x2000; ++a)
        buffer.WriteByte(a, static_cast<uint8_t>(a * 7 + (a >> 8)));
    const uint8_t before = buffer.ReadByte(0);
    for (int32_t splits : {2, 4}) {
        FixtureDevControls controls(Good);
        auto dll = Selected("FX16", 40, 16);
        TDevGeometry& g = *dll->Geometry();
        g.SetSplits(splits);
        g.SetSelectedSplit(2);
        g.SetSets(2);
        g.SetSelectedSet(2);
        // With 2 splits the selected set starts at 2 + 0x80*2*2 = 0x202, with 4 splits at 0x402;
        // the +2 is one 2-byte word into the interleave.
        const uint32_t first = static_cast<uint32_t>(g.FirstBufferByte());
        EXPECT_EQ(first, static_cast<uint32_t>(2 + 0x80 * 2 * splits));
        dll->ProgramDevice(buffer);
        const auto seen = controls.Seen();
        ASSERT_EQ(seen.size(), 0x80u * 2 + 18) << splits;
        for (uint32_t word = 0; word < 0x80; ++word) {
            // Words of one split are 2*splits bytes apart, for example every 4 bytes with 2
            // splits.
            const uint32_t at = first + word * 2 * static_cast<uint32_t>(splits);
            ASSERT_EQ(seen[word * 2], buffer.ReadByte(at)) << splits << " word " << word;
            ASSERT_EQ(seen[word * 2 + 1], buffer.ReadByte(at + 1)) << splits << " word " << word;
        }
        EXPECT_EQ(std::memcmp(seen.data() + 0x100, "WOMBLEXMUSTGONOW.", 18), 0);

        // The bytes just before the first word and just after the last word belong to other
        // splits, and the read must leave them unchanged.
        const uint8_t neighbour = buffer.ReadByte(first - 2);
        const uint32_t last = first + 0x7F * 2 * static_cast<uint32_t>(splits);
        const uint8_t after = buffer.ReadByte(last + 2);
        EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_OK);
        EXPECT_EQ(buffer.ReadByte(first), 0xA5);
        EXPECT_EQ(buffer.ReadByte(last + 1), 0xA5);
        EXPECT_EQ(buffer.ReadByte(first - 2), neighbour);
        EXPECT_EQ(buffer.ReadByte(last + 2), after);
    }
    // Byte 0 lies in another set and must survive both rounds.
    EXPECT_EQ(buffer.ReadByte(0), before);
}

TEST_F(TDevDLLTest, OverwrittenFencepostIsReported) {
    const std::string path = FixtureDevLib("FxDevOverrun");
    test::ScriptedMessageBoxes boxes;
    int terminated = 0;
    // The handler counts termination requests instead of ending the test process.
    TDevDLL::SetTerminateHandler([&] { ++terminated; });
    {
        auto dll = Selected("FX8", 28, 8, "Fixture", "Dip", path);
        EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_OK);
        EXPECT_TRUE(display.Has("**** Memory fencepost overwritten! ("));
        EXPECT_EQ(buffer.ReadByte(0), 0xA5) << "copied back outside debug mode";
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(terminated, 0);
    }
    buffer.Fill(0, 0xFFFF, 0);
    DebugMode = true;
    auto dll = Selected("FX8", 28, 8, "Fixture", "Dip", path);
    EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_OK);
    // In debug mode an overwritten fencepost keeps the data out of the buffer and requests
    // termination once, with one error box.
    EXPECT_EQ(buffer.ReadByte(0), 0) << "nothing copied back in debug mode";
    EXPECT_EQ(terminated, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Device DLL \"" + path +
                  "\"\nhas caused a memory leak by overwriting a memory fencepost.\n"
                  "The program will now be terminated.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    // Reset because the previous handler captures the local counter by reference.
    TDevDLL::SetTerminateHandler([] {});
}

// Sizes are 64-bit: a device the buffer cannot hold is refused at selection, and an operation
// on it allocates nothing and calls nothing.
TEST_F(TDevDLLTest, ADeviceTheBufferCannotHoldIsRefused) {
    struct Case {
        const char* device;
        int32_t pins, bits, words;
        bool fits;
        std::string text;
    };
    // 268435456 is 0x10000000 bytes, the buffer's capacity.
    const auto needs = [](const std::string& device, const std::string& bytes) {
        return "TDevDLL: FxDevGood.dll: The device " + device + " needs " + bytes +
               " bytes, more than the 268435456 bytes the buffer holds; it cannot be used.";
    };
    // FX16 words are 2 bytes: 0x7FFFFFFF words need 4294967294 bytes and 0x8000001 words need
    // 268435458, two over the capacity, while 0x8000000 words fit exactly; FX8 needs one byte per
    // word.
    const Case cases[] = {
        {"FX16", 40, 16, 0x7FFFFFFF, false, needs("FX16", "4294967294")},
        {"FX16", 40, 16, 0x8000001, false, needs("FX16", "268435458")},
        {"FX16", 40, 16, 0x8000000, true, ""}, // 256 MiB exactly
        {"FX8", 28, 8, 0x10000000, true, ""},
        {"FX8", 28, 8, -1, false,
         "TDevDLL: FxDevGood.dll: The device FX8 has a size of -1 words; it cannot be used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        test::ScriptedMessageBoxes boxes;
        FixtureDevControls controls(Good);
        controls.SetDeviceSize(c.words);
        auto dll = Make(Good);
        EXPECT_EQ(dll->SelectDevice(c.device, "Fixture", "Dip", c.pins, c.bits), c.fits);
        if (c.fits) {
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        const std::string& text = c.text;
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, text);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
        // Clear the log so Has(text) proves that the operation itself logs the refusal again.
        display.lines.clear();
        EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_FAILED);
        EXPECT_EQ(dll->ProgramDevice(buffer), ZUV_DEVICE_FAILED);
        EXPECT_TRUE(controls.Seen().empty()) << "the library was called";
        EXPECT_TRUE(display.Has(text));
    }
}

// The delivered library writes every region at its own device address: a range narrower than
// the device must not let it write past the temporary buffer, and only the range comes back.
TEST_F(TDevDLLTest, ANarrowRangeKeepsTheLibraryInsideTheTemporaryBuffer) {
    // ReplaceActiveDevDLL takes ownership and hands back a raw pointer to the same wrapper.
    TDevDLL* dll = ReplaceActiveDevDLL(Make(ZUV_HOME_DIR "Devs/Velnor1.dll"));
    ASSERT_TRUE(dll->SelectDevice("68HC705C9A", "Motorola", "Dip", 40, 8));
    // Narrows the range from the selected end address 0x3FFF down to 0xFF.
    dll->Geometry()->SetEndAddress(0xFF);
    // 0x11 marks every byte, so any write past the range is visible.
    buffer.Fill(0, 0x3FFF, 0x11);
    EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_OK);
    EXPECT_FALSE(display.Has("**** Memory fencepost overwritten! ("));
    EXPECT_EQ(buffer.ReadByte(0x20), 0xFF) << "read from the blank part";
    EXPECT_EQ(buffer.ReadByte(0x10), 0xFF) << "outside the regions: the erase value";
    EXPECT_EQ(buffer.ReadByte(0x100), 0x11) << "past the range";
    EXPECT_EQ(buffer.ReadByte(0x3FF0), 0x11) << "past the range";
}

// However a read ends, its temporary buffer is gone and the next operation runs; whatever
// the library throws comes out as the program's error naming the library and entry point.
TEST_F(TDevDLLTest, AFailedReadLeavesNothingBehindForTheNextOperation) {
    struct Case {
        int how;
        const char* error; // null: the read answers that it failed
    };
    const Case cases[] = {
        {Behave, nullptr},
        {ThrowStandard, "TDevDLL: FxDevGood.dll, ReadDevice failed: fixture failure"},
        {ThrowInteger,
         "TDevDLL: FxDevGood.dll, ReadDevice failed: an exception that carries no message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FixtureDevControls controls(Good);
        // Every case's read reports failure; in the throwing cases the library throws instead of
        // returning it.
        controls.SetResult(ZUV_DEVICE_FAILED);
        const test::ScopedMisbehaviour misbehaving(Good, "ReadDevice", c.how);
        auto dll = Selected("FX8", 28, 8);
        if (c.error) {
            try {
                dll->ReadDevice(buffer);
                ADD_FAILURE() << "no error";
            } catch (const EZuvError& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_FAILED);
        }
        // The next operation must succeed and see the full 0x100 + 18 bytes, with no leftover
        // temporary buffer logged.
        controls.SetResult(ZUV_DEVICE_OK);
        EXPECT_EQ(dll->ProgramDevice(buffer), ZUV_DEVICE_OK);
        EXPECT_EQ(controls.Seen().size(), 0x100u + 18) << "the library got the next operation";
        EXPECT_FALSE(display.Has("Buffer requested, but buffer already exists"));
    }
}

TEST_F(TDevDLLTest, ALibraryThatThrowsWhileItIsWrappedIsRefused) {
    for (int how : {ThrowStandard, ThrowInteger}) {
        {
            const test::ScopedMisbehaviour throwing(Good, "setup_prog_dll", how);
            const std::string error = ErrorOf(Good);
            EXPECT_EQ(error.rfind("TDevDLL: FxDevGood.dll, setup_prog_dll failed: ", 0), 0u)
                << error;
        }
        EXPECT_FALSE(IsLoaded(Good));
    }
}

// The active wrapper has one owner: replacing it unloads its library, and the programmer it was
// given lives as long as the wrapper, whoever else let go of it.
TEST_F(TDevDLLTest, TheActiveWrapperOwnsItsLibraryAndKeepsItsProgrammer) {
    // A weak pointer watches the programmer without keeping it alive.
    const std::weak_ptr<TProgDLL> driver = programmer;
    ReplaceActiveDevDLL(Make(Good));
    // Drops the fixture's own reference, so only the active wrapper still holds the programmer.
    programmer.reset();
    EXPECT_FALSE(driver.expired());
    EXPECT_TRUE(IsLoaded(Good));
    ReplaceActiveDevDLL(std::make_unique<TDevDLL>(Good, driver.lock()));
    // One owner left means the replaced wrapper released its reference.
    EXPECT_EQ(driver.use_count(), 1) << "the wrapper before is gone";
    // Without an argument the active wrapper is removed, unloading its library and releasing the
    // programmer.
    ReplaceActiveDevDLL();
    EXPECT_EQ(ActiveDevDLL, nullptr);
    EXPECT_TRUE(driver.expired());
    EXPECT_FALSE(IsLoaded(Good));
}

TEST_F(TDevDLLTest, ChecksumResults) {
    // 0x100 bytes of 2 give the expected buffer checksum 0x200.
    for (int i = 0; i < 0x100; ++i)
        buffer.WriteByte(static_cast<uint32_t>(i), 2);
    // A library that fails delivers no checksum, which is not the checksum 0.
    struct Case {
        int32_t result;
        std::optional<int32_t> device, last, bufferSum;
    };
    for (const Case& c : {Case{ZUV_DEVICE_OK, 0x1234, 0x1234, 0x200},
                          Case{2, std::nullopt, std::nullopt, std::nullopt}}) {
        FixtureDevControls controls(Good);
        controls.SetResult(c.result);
        auto dll = Selected("FX8", 28, 8);
        EXPECT_EQ(dll->ChecksumDevice(), c.device);
        // The fixture adds to the variable it is given, which must start at 0.
        EXPECT_EQ(dll->GetLastChecksum(), c.last);
        EXPECT_EQ(dll->GetBufferChecksum(buffer), c.bufferSum);
        // Erase and blank check pass the library's result through unchanged.
        EXPECT_EQ(dll->EraseDevice(), c.result);
        EXPECT_EQ(dll->BlankCheckDevice(), c.result);
    }
}

TEST_F(TDevDLLTest, TheActiveLibraryComputesTheBufferChecksum) {
    // 0x200 bytes of 1: with FX8 active only its 0x100 bytes count (sum 0x100), without an active
    // library all 0x200 do.
    for (uint32_t i = 0; i < 0x200; ++i)
        buffer.WriteByte(i, 1);
    FixtureDevControls controls(Good);
    ReplaceActiveDevDLL(Selected("FX8", 28, 8));
    buffer.UpdateChecksum();
    EXPECT_EQ(buffer.Checksum(), 0x100) << "the device's bytes only";
    controls.SetResult(2);
    buffer.UpdateChecksum();
    EXPECT_EQ(buffer.Checksum(), std::nullopt) << "no checksum delivered";
    ReplaceActiveDevDLL();
    buffer.UpdateChecksum();
    EXPECT_EQ(buffer.Checksum(), 0x200);
}

TEST_F(TDevDLLTest, MiscFunctionsAreRebuiltAfterDispatch) {
    FixtureDevControls controls(Good);
    auto dll = Selected("FX8", 28, 8);
    ASSERT_EQ(dll->MiscFunctionCount(), 1);
    EXPECT_EQ(dll->MiscFunction(0)->FunctionName(), "Fixture Function");
    EXPECT_TRUE(dll->MiscFunction(0)->HasGlyph());
    EXPECT_EQ(dll->MiscFunction(1), nullptr);
    // After dispatch the function list is rebuilt from the library, which now also lists "Added".
    dll->DispatchMiscFunction(1);
    EXPECT_EQ(controls.Dispatched(), 1);
    ASSERT_EQ(dll->MiscFunctionCount(), 2);
    EXPECT_EQ(dll->MiscFunction(1)->FunctionName(), "Added");

    // A type-2 record with ID 255 is corrupt, so the rebuild during SelectDevice throws.
    MiscFunctRecord bad{};
    bad.RecType = 2;
    bad.FunctionID = 255;
    controls.SetMisc({bad});
    EXPECT_THROW(dll->SelectDevice("FX8", "Fixture", "Dip", 28, 8), EZuvError);
}

TEST_F(TDevDLLTest, ListsThatNeverEndAreCutAndLogged) {
    FixtureDevControls controls(Good);
    controls.SetEndless(true);
    DebugMode = true; // log lines carry their level's name
    auto dll = Selected("FX8", 28, 8);
    // An endless misc list is cut at 254 entries and an endless device list at 16384, each with
    // one warning.
    EXPECT_EQ(dll->MiscFunctionCount(), 254);
    EXPECT_TRUE(display.Has(
        "(Warning): TDevDLL: FxDevGood.dll gave more than 254 misc. functions; the rest are left "
        "out."));
    TDeviceRec root;
    std::vector<std::unique_ptr<TDeviceRec>> chains;
    dll->EnumDevices(chains, &root);
    EXPECT_EQ(chains.size(), 16384u);
    EXPECT_TRUE(display.Has("(Warning): TDevDLL: FxDevGood.dll gave more than 16384 device "
                            "records; the rest are left out."));
    // Turned off again so the endless mode does not outlive this test.
    controls.SetEndless(false);
}

TEST_F(TDevDLLTest, AuxMenuInDebugModeOnly) {
    FixtureDevControls controls(Good);
    auto dll = Make(Good);
    std::vector<std::string> menu{"stale"};
    // Outside debug mode the menu is refused and left untouched.
    EXPECT_FALSE(dll->FillAuxMenu(&menu));
    EXPECT_EQ(menu, std::vector<std::string>{"stale"});
    DebugMode = true;
    // Even in debug mode a null list is refused.
    EXPECT_FALSE(dll->FillAuxMenu(nullptr));
    ASSERT_TRUE(dll->FillAuxMenu(&menu));
    EXPECT_EQ(menu, (std::vector<std::string>{"First aux", "Second aux"}));
    dll->AuxItemClick(0);
    EXPECT_EQ(controls.AuxDispatched(), 0);
    dll->AuxItemClick(2);
    EXPECT_EQ(controls.AuxDispatched(), 2);

    // A line without its end within the bound refuses the menu.
    const test::ScopedMisbehaviour endless(Good, "GetAuxMenu", GiveEndlessText);
    EXPECT_FALSE(dll->FillAuxMenu(&menu));
    EXPECT_TRUE(menu.empty());
    EXPECT_TRUE(display.Has("(Warning): TDevDLL: FxDevGood.dll gave aux menu lines without an end "
                            "within 65536 bytes; none of them are taken."));
}

TEST_F(TDevDLLTest, TheDeliveredLibraryProgramsAndReadsBack) {
    TDevDLL* dll = ReplaceActiveDevDLL(Make(ZUV_HOME_DIR "Devs/Velnor1.dll"));
    ASSERT_TRUE(dll->SelectDevice("68HC705C9A", "Motorola", "Dip", 40, 8));
    // Selecting this device turns on the hidden Suppress/DevicePointers setting.
    EXPECT_TRUE(config->ReadHiddenBool("Suppress", "DevicePointers"));
    EXPECT_EQ(dll->Geometry()->EndAddress(), 0x3FFF);
    EXPECT_EQ(dll->GetEraseValue(), 255);
    buffer.Fill(0, 0x3FFF, 0xFF);
    // Each byte from 0x20 to 0x4F holds its own address, so the read-back can be checked byte by
    // byte.
    for (uint32_t a = 0x20; a <= 0x4F; ++a)
        buffer.WriteByte(a, static_cast<uint8_t>(a));
    EXPECT_EQ(dll->ProgramDevice(buffer), ZUV_DEVICE_OK);
    // Zeroing first proves the values come back from the device rather than staying in the buffer.
    buffer.Fill(0, 0x3FFF, 0);
    EXPECT_EQ(dll->ReadDevice(buffer), ZUV_DEVICE_OK);
    for (uint32_t a = 0x20; a <= 0x4F; ++a)
        ASSERT_EQ(buffer.ReadByte(a), a);
    EXPECT_EQ(buffer.ReadByte(0x100), 0xFF);
    EXPECT_EQ(buffer.ReadByte(0x10), 0xFF) << "outside the regions: the erase value";
}

// ShowError writes to the log and shows a warning-icon box captioned "Error".
TEST_F(TDevDLLTest, ShowErrorLogsAndShows) {
    test::ScriptedMessageBoxes boxes;
    Make(Good)->ShowError("Something failed");
    EXPECT_TRUE(display.Has("Something failed"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(boxes.Boxes()[0].icon, platform::MsgIcon::Warning);
}

} // namespace
} // namespace zuv

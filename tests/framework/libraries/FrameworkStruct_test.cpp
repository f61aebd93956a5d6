/*
 * Tests the callback table handed to device libraries, and the callbacks in it.
 * BuildFrameworkStruct(version) returns a table whose version, size and slot order depend on the
 * version asked for, and FrameworkSlotOf and FrameworkCallbackOf find a callback in a given
 * version's layout. CallbackTest loads a fixture client library, gives it a version-6 table, then
 * calls each callback through the library's exported "call_" functions, as a device library would.
 * The checks look at the configuration store, log, edit buffer and status stack that SetUp creates
 * directly instead of through CreateGlobals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/globals/TProgramContext.h"
#include "framework/libraries/FrameworkCallbacks.h"
#include "framework/libraries/FrameworkStructBuilder.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/DynamicLibrary.h"
#include "support/ActiveFixtureDevice.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "zuv/RecordField.h"

namespace zuv {
namespace {

// The global objects the callbacks work on, in debug mode so log lines carry their level.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugMode = true;
        // The globals are created by hand here, and TearDown deletes them in reverse order and
        // nulls each one so no test sees another's objects.
        ZUVConfig =
            new TZUVConfig(TProgramContext{home.File("Zuv"), "tester", {home.File("T.zvs")}});
        Log = new TLog();
        // With the log at level 4 the Verbose lines checked below reach the display.
        Log->SetLevel(4);
        Log->SetDisplay(&display);
        // Lines logged while the objects were being set up are dropped, so each test sees only its
        // own.
        display.lines.clear();
        // The buffer starts at 0x1000 bytes, the size later expectations compare against.
        VirtBuffer = new TVirtBuffer(0x1000);
        StatusStack = new TStatusStack();
    }
    void TearDown() override {
        delete StatusStack;
        delete VirtBuffer;
        delete Log;
        delete ZUVConfig;
        StatusStack = nullptr;
        VirtBuffer = nullptr;
        Log = nullptr;
        ZUVConfig = nullptr;
        DebugMode = false;
    }

    test::TempDir home;
    test::LogLines display;
};

// --- The builder -------------------------------------------------------------------------

FrameworkSlotFn F(auto callback) {
    // Casts any callback to the slot type so that table slots can be compared by address.
    return reinterpret_cast<FrameworkSlotFn>(callback);
}

// The settings callbacks as they follow one another in versions 5 and 6.
std::vector<FrameworkSlotFn> Settings() {
    // Sixteen callbacks: put and get of string, boolean, integer and double, first by section and
    // name, then with a group as well.
    return {F(put_global_string),       F(get_global_string),       F(put_global_boolean),
            F(get_global_boolean),      F(put_global_integer),      F(get_global_integer),
            F(put_global_double),       F(get_global_double),       F(put_globalgroup_string),
            F(get_globalgroup_string),  F(put_globalgroup_boolean), F(get_globalgroup_boolean),
            F(put_globalgroup_integer), F(get_globalgroup_integer), F(put_globalgroup_double),
            F(get_globalgroup_double)};
}

std::vector<FrameworkSlotFn> Join(std::vector<FrameworkSlotFn> a,
                                  const std::vector<FrameworkSlotFn>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(FrameworkTest, EveryVersionHasItsSlotsInOrderAndEndsWithAZeroSlot) {
    // words is the three-slot core of every version, and bytes adds the two buffer-byte callbacks
    // to it.
    const std::vector<FrameworkSlotFn> words = {F(log_message), F(put_device_word),
                                                F(get_device_word)};
    const std::vector<FrameworkSlotFn> bytes =
        Join(words, {F(put_buffer_byte), F(get_buffer_byte)});
    const std::vector<FrameworkSlotFn> strings = {F(put_global_string), F(get_global_string)};
    struct Case {
        int32_t version;
        int32_t size;
        std::vector<FrameworkSlotFn> slots; // the closing zero slot included
    };
    // The sizes fit 8 bytes ahead of the slots plus 8 per slot: version 1 has 4 slots, 8 + 4 × 8 =
    // 40, and versions 5 and 6 both have 25, 8 + 25 × 8 = 208.
    const Case cases[] = {
        {1, 40, Join(words, {nullptr})},
        {2, 48, Join(words, {F(reserved_stub), nullptr})},
        {3, 80, Join(Join(bytes, strings), {nullptr, nullptr})},
        {4, 96, Join(Join(bytes, strings), {nullptr, F(reserved_noop), F(reserved_noop), nullptr})},
        {5, 208,
         Join(Join(Join(bytes, {F(set_splits), F(reserved_noop), F(reserved_noop)}), Settings()),
              {nullptr})},
        {6, 208,
         Join(Join(Join(bytes, {F(set_splits)}), Settings()),
              {F(push_status), F(pop_status), nullptr})},
    };
    for (const Case& c : cases) {
        const FrameworkStructPtr fs = BuildFrameworkStruct(c.version);
        ASSERT_TRUE(fs) << c.version;
        EXPECT_EQ(fs->version, c.version);
        EXPECT_EQ(fs->size, c.size);
        // The offset just past the last slot equals the size, so the table ends right after its
        // closing zero slot.
        EXPECT_EQ(FrameworkSlotOffset(static_cast<int>(c.slots.size())), c.size);
        for (size_t slot = 0; slot < c.slots.size(); ++slot)
            EXPECT_EQ(fs->slot[slot], c.slots[slot]) << "version " << c.version << " slot " << slot;
    }
    // Building a supported version logs nothing.
    EXPECT_TRUE(display.lines.empty());
}

// A library finds a callback where the interface places it in the version it asked for, and
// finds none where that version has none, so it never reads past the structure.
TEST_F(FrameworkTest, ALibraryFindsEachCallbackOnlyInTheVersionsThatCarryIt) {
    using enum FrameworkCallback;
    struct Case {
        int32_t version;
        FrameworkCallback callback;
        // The expected slot index is (byteOffset − 8) / 4: LogMessage at 8 is slot 0, and
        // PopStatus at 100 in version 6 is slot 23.
        int32_t byteOffset; // in the interface's first layout of 4-byte slots; 0: not carried
    };
    const Case cases[] = {
        {1, LogMessage, 8},
        {1, GetDeviceWord, 16},
        {1, PutBufferByte, 0},
        {2, ReservedStub, 20},
        {3, PutGlobalString, 28},
        {3, SetSplits, 0},
        {4, ReservedNoop, 40},
        {5, ReservedNoop, 32},
        {5, PutGlobalString, 40},
        {5, GetGlobalGroupDouble, 100},
        {5, PushStatus, 0},
        {6, PutGlobalString, 32},
        {6, PopStatus, 100},
        {6, ReservedNoop, 0},
        {6, None, 0},
        {0, LogMessage, 0},
        {7, LogMessage, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "version " << c.version << " callback " << static_cast<int>(c.callback));
        const int slot = FrameworkSlotOf(c.version, c.callback);
        EXPECT_EQ(slot, c.byteOffset ? (c.byteOffset - 8) / 4 : -1);
        // Every slot is non-null, so whether a callback is found depends only on whether that
        // version carries it, not on what the slot holds.
        FrameworkStruct filled{};
        for (FrameworkSlotFn& s : filled.slot)
            s = F(reserved_noop);
        EXPECT_EQ(FrameworkCallbackOf<ReservedNoopFn>(filled, c.version, c.callback) != nullptr,
                  c.byteOffset != 0);
    }
}

// 64 is the highest version accepted; it gets the version-6 table, with two Verbose lines saying
// so.
TEST_F(FrameworkTest, VersionsAboveSixUpTo64GetVersionSix) {
    const FrameworkStructPtr fs = BuildFrameworkStruct(64);
    ASSERT_TRUE(fs);
    EXPECT_EQ(fs->version, 6);
    EXPECT_EQ(fs->size, 208);
    EXPECT_EQ(fs->slot[FrameworkSlotOf(6, FrameworkCallback::PopStatus)], F(pop_status));
    EXPECT_EQ(display.Texts(), (std::vector<std::string>{
                                   "(Verbose): Warning: Framework Structure version #64 not "
                                   "supported. ",
                                   "(Verbose): Passing framework structure version #6 instead."}));
}

TEST_F(FrameworkTest, VersionsOutOfRangeGiveNone) {
    // Versions below 1 or above 64 get no table.
    for (int32_t version : {0, -1, 65, INT32_MIN}) {
        display.lines.clear();
        Log->Add("asking for " + std::to_string(version), 0); // keeps repeats apart
        EXPECT_FALSE(BuildFrameworkStruct(version)) << version;
        ASSERT_EQ(display.Texts().size(), 2u);
        // Index 1 is checked because index 0 is the line logged just before the call.
        EXPECT_EQ(display.Texts()[1],
                  "(Verbose): Error: Framework Structure possibly corrupted.  ");
    }
}

// --- The callbacks, called by a library through its own copy of the structure -----------

class CallbackTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_TRUE(library.IsLoaded());
        auto setup = library.Function<int32_t (*)(const FrameworkStruct*)>("setup_framework");
        ASSERT_TRUE(setup);
        // The program deletes the structure as soon as the library has taken its copy.
        ASSERT_EQ(setup(BuildFrameworkStruct(6).get()), ZUV_TRUE);
    }

    // Looks up the library's export named "call_" followed by the callback's name.
    template <class Fn> Fn Call(const char* callback) {
        const auto fn = library.Function<Fn>(("call_" + std::string(callback)).c_str());
        EXPECT_TRUE(fn) << callback;
        return fn;
    }

    platform::DynamicLibrary library{ZUV_FIXTURE_DIR "FrameworkClient.dll"};
};

// Only the low byte of the level counts, read as signed: 0x102 gives 2 and 0x1FF gives −1; "five"
// at level 5 leaves no line with the log at level 4, and a null text logs an empty line.
TEST_F(CallbackTest, LogMessageTakesTheLowByteOfTheLevelAsSigned) {
    const auto log = Call<LogMessageFn>("log_message");
    log("two", 0x102);
    log("minus one", 0x1FF);
    log("five", 5);
    log(nullptr, 1);
    EXPECT_EQ(display.Texts(),
              (std::vector<std::string>{"(General): two", "(-1): minus one", "(Warning): "}));
    // Once the log is gone the callback must drop the message without touching it.
    delete Log;
    Log = nullptr;
    log("dropped", 0);
}

// Only the low byte is stored, so 0x1A5 becomes 0xA5; a write at 0x2000 grows the 0x1000 buffer by
// one GrowthStep, and with a write window of 0x100 to 0x1FF a write at 0x20 is dropped.
TEST_F(CallbackTest, BufferBytesHonourTheWindowAndGrowTheBuffer) {
    const auto put = Call<PutBufferByteFn>("put_buffer_byte");
    const auto get = Call<GetBufferByteFn>("get_buffer_byte");
    put(0x10, 0x1A5);
    EXPECT_EQ(get(0x10), 0xA5);
    EXPECT_EQ(VirtBuffer->ReadByte(0x10), 0xA5);
    put(0x2000, 0x77);
    EXPECT_EQ(VirtBuffer->Size(), 0x1000u + TVirtBuffer::GrowthStep);
    EXPECT_EQ(get(0x2000), 0x77);
    VirtBuffer->SetWriteWindow(0x100, 0x1FF);
    put(0x20, 1);
    put(0x100, 2);
    EXPECT_EQ(get(0x20), 0);
    EXPECT_EQ(get(0x100), 2);
    EXPECT_TRUE(display.lines.empty());
}

// Address −1 and MaxSize both fail: the read gives 0, the buffer keeps its size, and each callback
// logs its own warning.
TEST_F(CallbackTest, AFailingBufferAccessReadsZeroDropsTheWriteAndLogsAWarning) {
    const auto put = Call<PutBufferByteFn>("put_buffer_byte");
    const auto get = Call<GetBufferByteFn>("get_buffer_byte");
    put(-1, 1);
    EXPECT_EQ(get(static_cast<int32_t>(TVirtBuffer::MaxSize)), 0);
    EXPECT_EQ(VirtBuffer->Size(), 0x1000u);
    EXPECT_EQ(display.Texts(), (std::vector<std::string>{
                                   "(Warning): put_buffer_byte: Unable to reallocate buffer.",
                                   "(Warning): get_buffer_byte: Unable to reallocate buffer."}));
}

// With no active device the word callbacks and set_splits leave the buffer untouched and empty.
TEST_F(CallbackTest, WithoutAnActiveDeviceTheDeviceWordCallbacksDoNothing) {
    Call<PutDeviceWordFn>("put_device_word")(0, 0x1234);
    EXPECT_EQ(Call<GetDeviceWordFn>("get_device_word")(0), 0u);
    Call<SetSplitsFn>("set_splits")(2, 2);
    EXPECT_EQ(VirtBuffer->ReadByte(0), 0);
    EXPECT_TRUE(VirtBuffer->NothingLoaded());
}

// FX16 has 16-bit words, so word 5 starts at byte 10 and takes two bytes, low first; 0xAB1234
// keeps only 0x1234, and byte 12 stays 0.
TEST_F(CallbackTest, DeviceWordsGoLowByteFirstToTheSelectedSplitAndSet) {
    test::ActiveFixtureDevice device("FX16", 40, 16);
    TDevGeometry& geometry = device.Geometry();
    const auto put = Call<PutDeviceWordFn>("put_device_word");
    const auto get = Call<GetDeviceWordFn>("get_device_word");
    put(5, 0xAB1234);
    EXPECT_EQ(VirtBuffer->ReadByte(10), 0x34);
    EXPECT_EQ(VirtBuffer->ReadByte(11), 0x12);
    EXPECT_EQ(VirtBuffer->ReadByte(12), 0);
    EXPECT_EQ(get(5), 0x1234u);

    // With two splits the stride becomes 4 bytes per word, and the first byte moves by offsets for
    // the selected split and the selected set, as the expected address spells out.
    geometry.SetBufferBase(0x100);
    geometry.SetSplits(2);
    geometry.SetSelectedSplit(2);
    geometry.SetSets(2);
    geometry.SetSelectedSet(2);
    put(3, 0x5678);
    const uint32_t address = geometry.FirstBufferByte() + 3 * 4;
    EXPECT_EQ(address, 0x100u + 2 + 0x80 * 4 + 12);
    EXPECT_EQ(VirtBuffer->ReadByte(address), 0x78);
    EXPECT_EQ(VirtBuffer->ReadByte(address + 1), 0x56);
    EXPECT_EQ(get(3), 0x5678u);
}

// A 72-bit word takes 9 bytes, but a callback value holds 64 bits, so the low 8 bytes carry it and
// the ninth, set to 0xEE first, is written as 0.
TEST_F(CallbackTest, DeviceWordsWiderThan64BitsCarryTheirLowEightBytes) {
    test::ActiveFixtureDevice device("FX16", 40, 16);
    device.Geometry().SetWordBits(72);
    for (uint32_t a = 0; a < 9; ++a)
        VirtBuffer->WriteByte(a, 0xEE);
    Call<PutDeviceWordFn>("put_device_word")(0, 0x1122334455667788);
    EXPECT_EQ(VirtBuffer->ReadByte(0), 0x88);
    EXPECT_EQ(VirtBuffer->ReadByte(7), 0x11);
    EXPECT_EQ(VirtBuffer->ReadByte(8), 0);
    EXPECT_EQ(Call<GetDeviceWordFn>("get_device_word")(0), 0x1122334455667788u);
}

// A word is written whole or not at all: one that would cross the buffer's limit is refused
// before its first byte, and the last word that fits still goes in.
TEST_F(CallbackTest, ADeviceWordAcrossTheBufferLimitWritesNothing) {
    // At MaxSize − 1 a two-byte word would end past the limit, so none of it is written; at
    // MaxSize − 2 it ends exactly at the limit and goes in.
    test::ActiveFixtureDevice device("FX16", 40, 16);
    const auto put = Call<PutDeviceWordFn>("put_device_word");
    device.Geometry().SetBufferBase(static_cast<int32_t>(TVirtBuffer::MaxSize - 1));
    display.lines.clear();
    put(0, 0x1234);
    EXPECT_EQ(VirtBuffer->Size(), 0x1000u) << "no byte of the word was written";
    EXPECT_EQ(display.Texts(), (std::vector<std::string>{
                                   "(Warning): put_device_word: Unable to reallocate buffer."}));

    device.Geometry().SetBufferBase(static_cast<int32_t>(TVirtBuffer::MaxSize - 2));
    put(0, 0x1234);
    EXPECT_EQ(VirtBuffer->ReadByte(TVirtBuffer::MaxSize - 2), 0x34);
    EXPECT_EQ(VirtBuffer->ReadByte(TVirtBuffer::MaxSize - 1), 0x12);
}

// Word 8 covers bytes 0x10 and 0x11, and only 0x11 lies in the window 0x11 to 0x20, so only the
// high byte lands.
TEST_F(CallbackTest, DeviceWordWritesHonourTheWindowAndKeepTheNotificationFlag) {
    test::ActiveFixtureDevice device("FX16", 40, 16);
    const auto put = Call<PutDeviceWordFn>("put_device_word");
    VirtBuffer->SetWriteWindow(0x11, 0x20);
    for (bool suppressed : {false, true}) {
        VirtBuffer->SetNotificationSuppressed(suppressed);
        put(8, 0x1234);
        // The write must leave the notification flag as it found it, whether it was set or not.
        EXPECT_EQ(VirtBuffer->NotificationSuppressed(), suppressed);
    }
    EXPECT_EQ(VirtBuffer->ReadByte(0x10), 0);
    EXPECT_EQ(VirtBuffer->ReadByte(0x11), 0x12);
}

// The change callback records the valid flag of each geometry change, in the order the two calls
// make them.
TEST_F(CallbackTest, SetSplitsSetsSetsThenSplits) {
    test::ActiveFixtureDevice device("FX8", 28, 8);
    std::vector<bool> valid;
    device.Geometry().SetOnChange(
        [&](TDevGeometry&, bool v, int32_t, int32_t, int32_t, int32_t) { valid.push_back(v); });
    const auto setSplits = Call<SetSplitsFn>("set_splits");
    setSplits(2, 4);
    EXPECT_EQ(device.Geometry().Sets(), 2);
    EXPECT_EQ(device.Geometry().Splits(), 4);
    // Zero sets and zero splits become 1 each.
    setSplits(0, 0);
    EXPECT_EQ(device.Geometry().Sets(), 1);
    EXPECT_EQ(device.Geometry().Splits(), 1);
    EXPECT_EQ(valid, (std::vector<bool>{true, true, true, false, false}));
}

// A missing plain string reads as null, while a missing group string reads as an empty string.
TEST_F(CallbackTest, StringSettings) {
    const auto put = Call<PutGlobalStringFn>("put_global_string");
    const auto get = Call<GetGlobalStringFn>("get_global_string");
    const auto putGroup = Call<PutGlobalGroupStringFn>("put_globalgroup_string");
    const auto getGroup = Call<GetGlobalGroupStringFn>("get_globalgroup_string");

    EXPECT_EQ(get("Dev", "Missing"), nullptr);
    const char* empty = getGroup("G", "Dev", "Missing");
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");

    put("Dev", "Name", "first");
    put("Dev", "Name", ""); // an empty value leaves the setting as it was
    put("Dev", "Name", nullptr);
    EXPECT_EQ(ZUVConfig->ReadString("Dev", "Name"), "first");
    const char* text = get("Dev", "Name");
    EXPECT_STREQ(text, "first");
    EXPECT_EQ(get("Dev", "Missing"), nullptr);
    EXPECT_STREQ(text, "first"); // an empty read keeps the buffer

    // Reads return one shared buffer holding at most 254 characters, which each read overwrites,
    // while the store keeps the full 300.
    const std::string long300(300, 'x');
    put("Dev", "Long", long300.c_str());
    EXPECT_EQ(get("Dev", "Long"), text); // one static buffer
    EXPECT_EQ(std::string(text), long300.substr(0, 254));
    EXPECT_EQ(get("Dev", "Name"), text);
    EXPECT_STREQ(text, "first");

    putGroup("G", "Dev", "Long", long300.c_str());
    EXPECT_EQ(std::string(getGroup("G", "Dev", "Long")), long300.substr(0, 254));
    EXPECT_STREQ(getGroup("G", "Dev", "Missing"), "");
    // An empty group name reads as empty even though the section and name exist under G.
    EXPECT_STREQ(getGroup("", "Dev", "Long"), "");
    EXPECT_EQ(ZUVConfig->ReadGroupString("G", "Dev", "Long"), long300);
}

// Only the low byte of a boolean counts, so 0x100 writes FALSE and 0x101 writes TRUE; a stored
// "yes" reads as true, and an empty section reads as false or 0.
TEST_F(CallbackTest, TypedSettings) {
    const auto putBool = Call<PutGlobalBooleanFn>("put_global_boolean");
    const auto getBool = Call<GetGlobalBooleanFn>("get_global_boolean");
    putBool("Dev", "Flag", ZUV_FALSE);
    EXPECT_EQ(ZUVConfig->ReadString("Dev", "Flag"), "FALSE");
    putBool("Dev", "Flag", 0x100); // only the low byte counts
    EXPECT_EQ(ZUVConfig->ReadString("Dev", "Flag"), "FALSE");
    putBool("Dev", "Flag", 0x101);
    EXPECT_EQ(ZUVConfig->ReadString("Dev", "Flag"), "TRUE");
    EXPECT_EQ(getBool("Dev", "Flag"), ZUV_TRUE);
    EXPECT_EQ(getBool("", "Flag"), ZUV_FALSE);
    ZUVConfig->WriteString("Dev", "Yes", "yes");
    EXPECT_EQ(getBool("Dev", "Yes"), ZUV_TRUE);

    Call<PutGlobalIntegerFn>("put_global_integer")("Dev", "Count", -42);
    EXPECT_EQ(Call<GetGlobalIntegerFn>("get_global_integer")("Dev", "Count"), -42);
    EXPECT_EQ(Call<GetGlobalIntegerFn>("get_global_integer")("Dev", ""), 0);
    Call<PutGlobalDoubleFn>("put_global_double")("Dev", "Volts", 12.5);
    EXPECT_EQ(Call<GetGlobalDoubleFn>("get_global_double")("Dev", "Volts"), 12.5);
    EXPECT_EQ(Call<GetGlobalDoubleFn>("get_global_double")(nullptr, "Volts"), 0.0);

    // The "Hidden" group reaches the store's hidden booleans.
    Call<PutGlobalGroupBooleanFn>("put_globalgroup_boolean")("Hidden", "Suppress", "ByteSwap",
                                                             ZUV_TRUE);
    EXPECT_TRUE(ZUVConfig->ReadHiddenBool("Suppress", "ByteSwap"));
    EXPECT_EQ(
        Call<GetGlobalGroupBooleanFn>("get_globalgroup_boolean")("Hidden", "Suppress", "ByteSwap"),
        ZUV_TRUE);
    Call<PutGlobalGroupIntegerFn>("put_globalgroup_integer")("G", "S", "N", 7);
    // A write with an empty section leaves the value under S at 7.
    Call<PutGlobalGroupIntegerFn>("put_globalgroup_integer")("G", "", "N", 8);
    EXPECT_EQ(Call<GetGlobalGroupIntegerFn>("get_globalgroup_integer")("G", "S", "N"), 7);
    Call<PutGlobalGroupDoubleFn>("put_globalgroup_double")("G", "S", "D", -0.25);
    EXPECT_EQ(Call<GetGlobalGroupDoubleFn>("get_globalgroup_double")("G", "S", "D"), -0.25);

    // With the store gone, reads give false or null and the write is dropped.
    delete ZUVConfig;
    ZUVConfig = nullptr;
    EXPECT_EQ(getBool("Dev", "Flag"), ZUV_FALSE);
    EXPECT_EQ(Call<GetGlobalStringFn>("get_global_string")("Dev", "Flag"), nullptr);
    putBool("Dev", "Flag", ZUV_TRUE);
}

// Nine puts with a CR, LF or '=' in a section, group or name are each refused and logged once, so
// nine warnings appear.
TEST_F(CallbackTest, NamesWithALineBreakOrAnEqualsSignAreRefusedWithAWarning) {
    ZUVConfig->WriteString("Dev", "Kept", "1");
    ZUVConfig->WriteGroupString("G", "S", "K", "pending");
    const std::string saved = test::TempDir::Read(home.File("T.zvs"));
    display.lines.clear();
    const auto put = Call<PutGlobalStringFn>("put_global_string");
    const auto putGroup = Call<PutGlobalGroupStringFn>("put_globalgroup_string");
    put("Dev\r\nX", "Name", "v");
    put("Dev", "Na=me", "v");
    put("A=B", "C", "v");
    Call<PutGlobalBooleanFn>("put_global_boolean")("Dev", "Flag\r", ZUV_TRUE);
    Call<PutGlobalIntegerFn>("put_global_integer")("Dev\n", "N", 1);
    Call<PutGlobalDoubleFn>("put_global_double")("Dev", "=", 1.0);
    putGroup("G\n", "S", "K", "v");
    putGroup("G", "S=", "K", "v");
    Call<PutGlobalGroupIntegerFn>("put_globalgroup_integer")("G", "S", "K\r", 1);

    // Nothing was written, not even the pending three-part line.
    EXPECT_EQ(test::TempDir::Read(home.File("T.zvs")), saved);
    ASSERT_EQ(display.Texts().size(), 9u);
    EXPECT_EQ(display.Texts()[0], "(Warning): TZUVConfig: Setting not written: its name "
                                  "\"Dev\\r\\nX.Name\" holds a line break or \"=\".");
    for (const std::string& text : display.Texts())
        EXPECT_EQ(text.rfind("(Warning): TZUVConfig: Setting not written", 0), 0u) << text;
    delete ZUVConfig;
    ZUVConfig = nullptr;
    EXPECT_EQ(test::TempDir::Read(home.File("T.zvs")), saved + "G.S.K=pending\r\n");
}

// 65536 bytes with no terminator anywhere: each callback refuses the text, and the status stack
// keeps "Idle".
TEST_F(CallbackTest, TextsWithoutAnEndAreRefusedWithAWarning) {
    const std::vector<char> endless(MaxLibraryTextBytes, 'x');
    const char* text = endless.data();
    const std::string saved = test::TempDir::Read(home.File("T.zvs"));
    display.lines.clear();
    Call<LogMessageFn>("log_message")(text, 0);
    Call<PushStatusFn>("push_status")(text, this);
    Call<PutGlobalStringFn>("put_global_string")("Dev", "Name", text);
    Call<PutGlobalStringFn>("put_global_string")(text, "Name", "v");
    Call<PutGlobalIntegerFn>("put_global_integer")("Dev", text, 1);

    EXPECT_EQ(test::TempDir::Read(home.File("T.zvs")), saved);
    EXPECT_EQ(StatusStack->Top()->text, "Idle");
    const std::string refused = ": a text without its end within 65536 bytes";
    // The two identical put_global_string warnings are folded into one line and a repeat count.
    EXPECT_EQ(display.Texts(), (std::vector<std::string>{
                                   "(Warning): log_message" + refused,
                                   "(Warning): push_status" + refused,
                                   "(Warning): put_global_string" + refused,
                                   "(Warning): Last Message Repeated 1 time.",
                                   "(Warning): put_global_integer" + refused,
                               }));
}

// The text "3##Reading device" is split into image index 3 and the status text, and the entry is
// popped by the same caller pointer.
TEST_F(CallbackTest, StatusPushAndPopByCaller) {
    const auto push = Call<PushStatusFn>("push_status");
    const auto pop = Call<PopStatusFn>("pop_status");
    const int caller = 0;
    push("3##Reading device", &caller);
    ASSERT_EQ(StatusStack->Top()->callerId, &caller);
    EXPECT_EQ(StatusStack->Top()->imageIndex, 3);
    EXPECT_EQ(StatusStack->Top()->text, "Reading device");
    pop(&caller);
    EXPECT_EQ(StatusStack->Top()->text, "Idle");
    // Once the status stack is gone, push and pop must do nothing.
    delete StatusStack;
    StatusStack = nullptr;
    push("nowhere", &caller);
    pop(&caller);
}

} // namespace
} // namespace zuv

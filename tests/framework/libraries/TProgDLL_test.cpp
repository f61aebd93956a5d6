// The programmer-driver wrapper over fixture drivers that each take one road, and over the
// demo driver.
#include "framework/libraries/TProgDLL.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Vexilo/VexiloControl.h"
#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "support/LibraryLoaded.h"
#include "support/LogLines.h"
#include "support/ScopedMisbehaviour.h"
#include "support/ScriptedMessageBoxes.h"

namespace zuv {
namespace {

using test::IsLoaded;

// Joins the compile-time fixture directory, "Prog/", the name and ".dll"; for "Full" the path ends
// in "Prog/Full.dll", whose last part GetFileName is expected to return.
std::string FixtureDriver(const std::string& name) {
    return ZUV_FIXTURE_DIR "Prog/" + name + ".dll";
}

const std::string DemoDriver = ZUV_HOME_DIR "Prog/Vexilo.dll";

// What a fixture driver recorded of its calls; holds its own reference to the module.
class DriverRecord {
public:
    // library_ is declared before calls_ and last_, so it is loaded before their initializers look
    // up "fixture_calls" and "fixture_last" in it; swapping the member order would look them up in
    // a library not yet loaded.
    explicit DriverRecord(const std::string& path)
        : library_(path), calls_(library_.Function<int32_t (*)(const char*)>("fixture_calls")),
          last_(library_.Function<const char* (*)(const char*)>("fixture_last")) {}
    // Calls asks the fixture how often the named entry ran; Last copies the text recorded for that
    // entry's latest call, where a passed buffer shows as its size after "|".
    int32_t Calls(const char* entry) const { return calls_(entry); }
    std::string Last(const char* entry) const { return last_(entry); }

private:
    platform::DynamicLibrary library_;
    int32_t (*calls_)(const char*);
    const char* (*last_)(const char*);
};

class TProgDLLTest : public testing::Test {
protected:
    // Debug mode tags each log line with its level's name.
    void SetUp() override {
        DebugMode = true;
        // TProgDLL reports through the global Log; level 4 is Debug, so both the "(Verbose)" and
        // "(Debug)" lines the tests look for reach the display.
        Log = new TLog();
        Log->SetLevel(4);
        Log->SetDisplay(&display);
    }
    void TearDown() override {
        // Log and DebugMode are globals, so both are put back here; otherwise a later test would
        // write to a deleted log or run in debug mode.
        delete Log;
        Log = nullptr;
        DebugMode = false;
    }

    test::LogLines display;
    // Collects the message boxes raised during a test, read back through Boxes().
    test::ScriptedMessageBoxes boxes;
};

TEST_F(TProgDLLTest, RefusesADriverAndUnloadsIt) {
    struct Case {
        std::string driver;
        std::string message;
        bool logged;
    };
    std::vector<Case> cases;
    // Each No_<entry> fixture is expected to be refused with a message naming its full path,
    // logged at Verbose.
    for (const char* entry : {"init_programmer", "get_programmer_name", "turn_off_programmer",
                              "get_error", "framework_version", "setup_framework"}) {
        const std::string path = FixtureDriver(std::string("No_") + entry);
        cases.push_back({"No_" + std::string(entry),
                         "Library " + path + " is not a valid programmer library.", true});
    }
    // These refusals name only the file, not the path; for "Version65" the text is "Unable to send
    // framework struct to Library Version65.dll.", and the Verbose check is expected to fail.
    for (const char* driver : {"SetupRefused", "Version0", "Version65"}) {
        cases.push_back(
            {driver, "Unable to send framework struct to Library " + std::string(driver) + ".dll.",
             false});
    }
    cases.push_back({"OemRefused", "Unable to send OEM name to Library OemRefused.dll.", false});
    cases.push_back({"ResourceThrows",
                     "TProgDLL: ResourceThrows.dll, zuv_find_resource failed: an exception that "
                     "carries no message",
                     false});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        const std::string path = FixtureDriver(c.driver);
        try {
            TProgDLL driver(path, "OEM");
            ADD_FAILURE() << "accepted";
        } catch (const EZuvError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(display.HasEnding("(Verbose): " + c.message), c.logged);
        // Each refusal, whichever road it took, leaves the module unloaded.
        EXPECT_FALSE(IsLoaded(path));
    }
    // Version65 logs the version it asks for at Debug before it is refused; Full logs #6 the same
    // way and is accepted.
    EXPECT_TRUE(display.HasEnding(
        "(Debug): TProgDLL:Version65.dll expects framework structure version #65"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TProgDLLTest, ALibraryThatDoesNotLoadIsShownOnlyInDebugMode) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        DebugMode = debug;
        // Each round uses a different missing path, so its message cannot be matched by the
        // previous round's line; the boxes are cleared so the count is this round's alone.
        boxes.Clear();
        const std::string path = FixtureDriver(debug ? "MissingInDebug" : "Missing");
        const std::string message =
            "The Programmer DLL \"" + path + "\" did not load. The error code is: 126.";
        try {
            TProgDLL driver(path, "OEM");
            ADD_FAILURE() << "loaded";
        } catch (const EZuvError& error) {
            // A failed load throws an error with empty text; the report goes to the log and, in
            // debug mode, to a box.
            EXPECT_STREQ(error.what(), "");
        }
        // Outside debug mode the line is tagged with its number rather than a level name, so only
        // the message itself is matched.
        EXPECT_TRUE(display.HasEnding(debug ? "(Verbose): " + message : message));
        ASSERT_EQ(boxes.Boxes().size(), debug ? 1u : 0u);
        if (debug) {
            EXPECT_EQ(boxes.Boxes()[0].text, message);
            EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
            EXPECT_EQ(boxes.Boxes()[0].buttons, platform::MsgButtons::Ok);
        }
    }
}

TEST_F(TProgDLLTest, AcceptsADriverWithWhatItOffers) {
    struct Case {
        const char* driver;
        int32_t mask;
        bool thumbnail;
    };
    // Each case gives the programmer mask and whether a thumbnail is expected; BadThumbnail and
    // ZeroProgrammerId are still accepted, one without a thumbnail, one with the bare mask of 4.
    for (const Case& c :
         {Case{"Full", 0x14, true}, Case{"Bare", 4, false}, Case{"ZeroProgrammerId", 4, true},
          Case{"BadThumbnail", 0x14, false}, Case{"Version64", 0x14, true}}) {
        SCOPED_TRACE(c.driver);
        const std::string path = FixtureDriver(c.driver);
        TProgDLL driver(path, "Zuv OEM");
        DriverRecord record(path);
        EXPECT_EQ(driver.LibraryPath(), path);
        EXPECT_EQ(driver.GetFileName(), std::string(c.driver) + ".dll");
        EXPECT_EQ(driver.ProgrammerMask(), c.mask);
        EXPECT_EQ(!driver.Thumbnail().empty(), c.thumbnail);
        EXPECT_EQ(record.Last("setup_framework"), "6");
        // Construction neither asks for the name nor starts the programmer; those wait for
        // GetProgrammerName and InitProgrammer.
        EXPECT_EQ(record.Calls("get_programmer_name"), 0);
        EXPECT_EQ(record.Calls("init_programmer"), 0);
    }
    // The OEM name given to the constructor reaches the driver's set_oem unchanged.
    DriverRecord full(FixtureDriver("Full"));
    {
        TProgDLL driver(FixtureDriver("Full"), "Zuv OEM");
        EXPECT_EQ(full.Last("set_oem"), "Zuv OEM");
    }
    EXPECT_TRUE(
        display.HasEnding("(Debug): TProgDLL:Full.dll expects framework structure version #6"));
}

TEST_F(TProgDLLTest, AsksForTheNameUntilTheDriverGivesOne) {
    struct Case {
        const char* driver;
        const char* name;
        int32_t calls;
    };
    // A non-empty name is asked for once and then reused; an empty one is asked for again on each
    // of the three calls.
    for (const Case& c : {Case{"Full", "Fixture Programmer", 1}, Case{"EmptyName", "", 3}}) {
        SCOPED_TRACE(c.driver);
        TProgDLL driver(FixtureDriver(c.driver), "OEM");
        DriverRecord record(FixtureDriver(c.driver));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(driver.GetProgrammerName(), c.name);
        EXPECT_EQ(record.Calls("get_programmer_name"), c.calls);
        EXPECT_EQ(record.Last("get_programmer_name"), "|256") << "an empty buffer of 256 bytes";
    }
}

TEST_F(TProgDLLTest, InitProgrammerGivesTheInterfaceFound) {
    TProgDLL driver(FixtureDriver("Full"), "OEM");
    DriverRecord record(FixtureDriver("Full"));
    EXPECT_EQ(driver.InitProgrammer(""), "FX1");
    EXPECT_EQ(record.Last("init_programmer"), "|254");
    EXPECT_EQ(driver.InitProgrammer("COM2"), "COM2");
    EXPECT_EQ(driver.InitProgrammer("NONE"), "") << "whatever the driver wrote";

    const std::string longName(300, 'L');
    // A 300-character name reaches the driver cut to 255 characters, with 254 recorded after "|",
    // and what comes back is 253 characters long.
    EXPECT_EQ(driver.InitProgrammer(longName), std::string(253, 'L'));
    EXPECT_EQ(record.Last("init_programmer"), std::string(255, 'L') + "|254");

    EXPECT_EQ(record.Calls("turn_off_programmer"), 0);
    driver.Shutdown();
    EXPECT_EQ(record.Calls("turn_off_programmer"), 1);
}

TEST_F(TProgDLLTest, DeviceSpecIsCachedForTheLastValidAlias) {
    TProgDLL driver(FixtureDriver("Full"), "OEM");
    DriverRecord record(FixtureDriver("Full"));
    // The first getter fetches the spec for "AB"; the algorithm file and family module for the
    // same alias come from the cache, so one call in all.
    EXPECT_EQ(driver.GetAdapter("AB"), "SKT2");
    EXPECT_EQ(driver.GetAlgorithmFile("AB"), "ALG AB");
    EXPECT_EQ(driver.GetFamilyModule("AB"), "FAM AB");
    EXPECT_EQ(record.Calls("get_device_spec"), 1);

    EXPECT_FALSE(driver.QueryDeviceSpec("UNKNOWN"));
    EXPECT_EQ(driver.GetAdapter("UNKNOWN"), "");
    EXPECT_EQ(driver.GetAdapter("AB"), "SKT2") << "the failed query left the cache";
    // Three calls: the failed QueryDeviceSpec, a second query by GetAdapter for the alias that
    // failed, and none for "AB", whose cached spec survived.
    EXPECT_EQ(record.Calls("get_device_spec"), 3);

    const std::string longAlias(60, 'x');
    EXPECT_TRUE(driver.QueryDeviceSpec(longAlias));
    // A 60-character alias reaches the driver cut to 49 characters, yet GetAdapter with the full
    // alias is answered from the cache without another call.
    EXPECT_EQ(record.Last("get_device_spec"), std::string(49, 'x'));
    EXPECT_EQ(driver.GetAdapter(longAlias), "SKT49");
    EXPECT_EQ(record.Calls("get_device_spec"), 4);

    for (const char* other : {"SpecInvalid", "Bare"}) {
        SCOPED_TRACE(other);
        TProgDLL refusing(FixtureDriver(other), "OEM");
        EXPECT_FALSE(refusing.QueryDeviceSpec("AB"));
        EXPECT_EQ(refusing.GetAlgorithmFile("AB"), "");
    }
}

TEST_F(TProgDLLTest, AuxMenuHoldsTheDriversLinesNumberedFromOne) {
    TProgDLL driver(FixtureDriver("Full"), "OEM");
    DriverRecord record(FixtureDriver("Full"));
    EXPECT_FALSE(driver.FillAuxMenu(nullptr));

    // The stale line is dropped: each fill replaces the list, and the fixture gives different
    // lines on its second call.
    std::vector<std::string> menu{"stale"};
    ASSERT_TRUE(driver.FillAuxMenu(&menu));
    EXPECT_EQ(menu, (std::vector<std::string>{"One", "Two", "Three"}));
    ASSERT_TRUE(driver.FillAuxMenu(&menu));
    EXPECT_EQ(menu, (std::vector<std::string>{"Alpha", "Beta"}));

    // Items are numbered from one: 2 reaches AuxDispatch as "2", while 0 is not passed on, so the
    // call count stays at one.
    driver.AuxItemClick(2);
    EXPECT_EQ(record.Last("AuxDispatch"), "2");
    driver.AuxItemClick(0);
    EXPECT_EQ(record.Calls("AuxDispatch"), 1);

    for (const char* other : {"Bare", "AuxNull"}) {
        SCOPED_TRACE(other);
        TProgDLL without(FixtureDriver(other), "OEM");
        menu = {"stale"};
        EXPECT_FALSE(without.FillAuxMenu(&menu));
        EXPECT_TRUE(menu.empty());
        without.AuxItemClick(1);
    }
}

// Whatever the driver throws reaches the program as its own error, naming the driver and the
// entry point; an aux menu line without its end refuses the menu.
TEST_F(TProgDLLTest, AMisbehavingDriverIsReportedNotFollowed) {
    const std::string path = FixtureDriver("Full");
    TProgDLL driver(path, "OEM");
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"init_programmer", [&] { driver.InitProgrammer(""); }},
        {"get_programmer_name", [&] { driver.GetProgrammerName(); }},
    };
    for (const auto& [entry, call] : calls) {
        // A standard exception contributes its own message, "fixture failure"; an integer throw
        // has none, so the fixed phrase is used.
        for (const auto& [how, text] : {std::pair{ThrowStandard, "fixture failure"},
                                        std::pair{ThrowInteger, "an exception that carries no "
                                                                "message"}}) {
            const test::ScopedMisbehaviour throwing(path, entry, how);
            try {
                call();
                ADD_FAILURE() << entry << " gave no error";
            } catch (const EZuvError& e) {
                EXPECT_EQ(e.what(),
                          std::string("TProgDLL: Full.dll, ") + entry + " failed: " + text);
            }
        }
    }

    // A text with no end within 65536 bytes makes FillAuxMenu refuse the whole menu, clear the
    // stale line and log a Warning.
    const test::ScopedMisbehaviour endless(path, "GetAuxMenu", GiveEndlessText);
    std::vector<std::string> menu{"stale"};
    EXPECT_FALSE(driver.FillAuxMenu(&menu));
    EXPECT_TRUE(menu.empty());
    EXPECT_TRUE(display.Has("(Warning): TProgDLL: Full.dll gave aux menu lines without an end "
                            "within 65536 bytes; none of them are taken."));
}

TEST_F(TProgDLLTest, TwoWrappersOfOnePathDriveOneProgrammer) {
    auto first = std::make_unique<TProgDLL>(DemoDriver, "OEM");
    TProgDLL second(DemoDriver, "OEM");
    // A third handle on the demo module reads the programmer's on state directly, without either
    // wrapper.
    platform::DynamicLibrary probe(DemoDriver);
    auto programmerOn = probe.Function<VexiloProgrammerOnFn>(VEXILO_PROGRAMMER_ON);
    probe.Function<VexiloResetFn>(VEXILO_RESET)();

    EXPECT_EQ(first->InitProgrammer(""), "DEMO");
    EXPECT_EQ(programmerOn(), ZUV_TRUE);
    // Destroying the first wrapper leaves the module loaded for the second, which still answers
    // and turns off the programmer the first turned on.
    first.reset();
    EXPECT_EQ(second.GetProgrammerName(), "Demo Programmer");
    second.Shutdown();
    EXPECT_EQ(programmerOn(), ZUV_FALSE);
    EXPECT_FALSE(second.Thumbnail().empty());
    EXPECT_EQ(second.GetAdapter("68HC705C9A_DIP"), "DIP40");
}

} // namespace
} // namespace zuv

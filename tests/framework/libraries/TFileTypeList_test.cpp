/*
 * Tests TFileTypeList against a directory of fixture libraries and the delivered file types. The
 * list scans a directory and keeps each library that serves a type. It offers names, a dialog
 * filter string, lookups by name and position, and each type's properties. TNFileType passes
 * LoadFile and SaveFile through to its library. FixtureHooks reads back, from the same loaded
 * module, what the list handed a fixture and what it was told to return. The test fixture starts a
 * config session, points the global Log at a LogLines display and scripts message boxes. Its
 * destructor clears the globals again.
 */
#include "framework/libraries/TFileTypeList.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "platform/DynamicLibrary.h"
#include "support/FakePropGrid.h"
#include "support/LogLines.h"
#include "support/ScopedConfig.h"
#include "support/ScopedMisbehaviour.h"
#include "support/ScriptedMessageBoxes.h"

namespace zuv {
namespace {

const std::string FixtureDir = ZUV_FIXTURE_DIR "filetypes";
const std::string FullLibrary = FixtureDir + "/FtFull.dll";

// The fixture libraries' test hooks, reached through the same loaded module.
class FixtureHooks {
public:
    explicit FixtureHooks(const std::string& name) : library_(FixtureDir + "/" + name) {}
    int32_t AcceptedVersion() const {
        return library_.Function<int32_t (*)()>("fixture_accepted_version")();
    }
    void SetResult(int32_t result) const {
        library_.Function<void (*)(int32_t)>("fixture_set_result")(result);
    }
    std::string LastFileName() const {
        return library_.Function<const char* (*)()>("fixture_last_file_name")();
    }
    std::vector<int32_t> LastRange() const {
        // The fixture keeps the four range arguments of its last LoadFile or SaveFile call;
        // exactly four values are copied out of its array.
        const int32_t* range = library_.Function<const int32_t* (*)()>("fixture_last_range")();
        return {range, range + 4};
    }

private:
    platform::DynamicLibrary library_;
};

class TFileTypeListTest : public ::testing::Test {
protected:
    // Members are built in declaration order: session, lines, log, then boxes. So the config
    // exists before the TLog, and the display outlives the log that writes to it.
    TFileTypeListTest() : session("Log.Level=4\r\n"), log() {
        log.SetDisplay(&lines);
        Log = &log;
    }
    // Both globals are reset even when a test fails, so no later test reaches this fixture's
    // destroyed log or inherits debug mode.
    ~TFileTypeListTest() override {
        Log = nullptr;
        DebugMode = false;
    }

    test::ScopedConfig session;
    test::LogLines lines;
    TLog log;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(TFileTypeListTest, ListsTheServingLibrariesInDirectoryOrder) {
    TFileTypeList list(FixtureDir);
    // FtNoName names no type and FtNoSave lacks SaveFile: both are left out.
    std::vector<std::string> names = {"stale"};
    list.GetNames(&names);
    // Two libraries serve "Fixture" (FtFull and FtSameName), and both are kept in the order the
    // directory gives them.
    EXPECT_EQ(names, (std::vector<std::string>{"Fixture", "No reset", "Fixture", "Underscored"}));
    // A null target is accepted and fills nothing.
    list.GetNames(nullptr);
    EXPECT_EQ(list.Count(), 4);
    // Positions run 0 to Count()-1; 4 and -1 are both outside and give null.
    EXPECT_EQ(list.Item(4), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);
    // Without debug mode, a left-out library raises no message box.
    EXPECT_TRUE(boxes.Boxes().empty()) << "boxes outside debug mode";
}

TEST_F(TFileTypeListTest, FiltersAndLookupsAgreeOnListPositions) {
    TFileTypeList list(FixtureDir);
    // Each type adds "Name(exts)|exts|" in list order. A type with no extensions shows empty
    // parentheses.
    EXPECT_EQ(list.GetFilterString(), "Fixture(*.fx;*.f x)|*.fx;*.f x|"
                                      "No reset(*.fx;*.f x)|*.fx;*.f x|"
                                      "Fixture(*.fx;*.f x)|*.fx;*.f x|"
                                      "Underscored()|");
    struct Case {
        const char* name;
        int filterIndex;
        int item; // -1 for none
    };
    // FilterIndex is 1-based, so "No reset" at position 1 gives 2. A name not found, including a
    // different case or the empty name, gives 1. Find compares case-sensitively and gives the
    // first match, so "Fixture" is position 0 (FtFull), not FtSameName.
    const Case cases[] = {
        {"Fixture", 1, 0},  {"No reset", 2, 1}, {"Underscored", 4, 3},
        {"fixture", 1, -1}, {"", 1, -1},        {"Other", 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.FilterIndex(c.name), c.filterIndex) << c.name;
        EXPECT_EQ(list.Find(c.name), c.item < 0 ? nullptr : list.Item(c.item)) << c.name;
    }
}

TEST_F(TFileTypeListTest, HandsEachLibraryTheStructureItAskedFor) {
    TFileTypeList list(FixtureDir);
    // The hook tells which structure version the library was handed. FtSameName asked for 64 and
    // was answered with 6. FtUnderscore asked for 0 and its hook stays at -1.
    EXPECT_EQ(FixtureHooks("FtFull.dll").AcceptedVersion(), 6);
    EXPECT_EQ(FixtureHooks("FtSameName.dll").AcceptedVersion(), 6) << "asked for 64";
    EXPECT_EQ(FixtureHooks("FtUnderscore.dll").AcceptedVersion(), -1) << "asked for 0";
}

TEST_F(TFileTypeListTest, LogsEachLoadedLibraryWithItsIdentification) {
    TFileTypeList list(FixtureDir);
    // A library with an identification string logs it after a colon; one without logs only its
    // file name. A refused library logs no load line.
    EXPECT_TRUE(lines.HasEnding("Loaded FtFull.dll: fixture v1"));
    EXPECT_TRUE(lines.HasEnding("Loaded FtUnderscore.dll"));
    EXPECT_FALSE(lines.HasEnding("FtNoSave.dll: fixture v1"));
}

TEST_F(TFileTypeListTest, EmptyOrMissingDirectoryGivesAnEmptyList) {
    test::TempDir empty;
    for (const std::string& dir : {empty.Path(), empty.File("missing")}) {
        TFileTypeList list(dir);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.GetFilterString(), "");
        // With nothing listed, FilterIndex still answers 1, the same as for an unknown name.
        EXPECT_EQ(list.FilterIndex("Fixture"), 1);
        EXPECT_EQ(list.Find("Fixture"), nullptr);
        EXPECT_EQ(list.Item(0), nullptr);
    }
}

TEST_F(TFileTypeListTest, DebugModeTellsWhyALibraryWasLeftOut) {
    test::TempDir dir;
    // The first file is plain text and cannot load. The second is a library lacking SaveFile.
    const std::string broken = dir.Write("Broken.dll", "not a library");
    const std::string noSave = dir.File("NoSave.dll");
    std::filesystem::copy_file(FixtureDir + "/FtNoSave.dll", noSave);
    DebugMode = true;
    TFileTypeList list(dir.Path().substr(0, dir.Path().size() - 1));
    EXPECT_EQ(list.Count(), 0);
    // Debug mode gives one box per refused library, in scan order: the load failure first, then
    // the missing function.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    const auto& load = boxes.Boxes()[0];
    EXPECT_EQ(load.caption, "DEBUG: Error loading library");
    EXPECT_EQ(load.icon, platform::MsgIcon::Warning);
    const std::string start =
        "The following library file failed to load.\n(" + broken + ")\nThe error message is: ";
    // The system's own error message differs by platform, so only the fixed start and the ".  "
    // ending are checked, with at least one character between.
    EXPECT_EQ(load.text.substr(0, start.size()), start);
    EXPECT_GT(load.text.size(), start.size() + 3);
    EXPECT_EQ(load.text.substr(load.text.size() - 3), ".  ");
    const auto& missing = boxes.Boxes()[1];
    EXPECT_EQ(missing.caption, "Error");
    EXPECT_EQ(missing.text, "One or more neccessary functions not found in " + noSave + ".");
}

TEST_F(TFileTypeListTest, LoadAndSavePassTheirArgumentsAndReadTheLowByte) {
    TFileTypeList list(FixtureDir);
    TNFileType* type = list.Find("Fixture");
    ASSERT_NE(type, nullptr);
    FixtureHooks hooks("FtFull.dll");

    // Only the low byte of the library's answer counts: 0x100 has low byte 0 and gives false, and
    // 0x101 below has low byte 1 and gives true.
    hooks.SetResult(0x100);
    EXPECT_FALSE(type->LoadFile("/tmp/a.fx", 1, 2, 3, 4));
    EXPECT_EQ(hooks.LastFileName(), "/tmp/a.fx");
    EXPECT_EQ(hooks.LastRange(), (std::vector<int32_t>{1, 2, 3, 4}));
    // After a failed load, the library's own error text is what GetErrorString gives.
    EXPECT_EQ(type->GetErrorString(), "fixture error");

    hooks.SetResult(0x101);
    const std::string longestName(255, 'n');
    // 255 bytes is the longest name accepted, and extreme range values reach the library
    // unchanged.
    EXPECT_TRUE(type->SaveFile(longestName, -1, 0x7FFFFFFF, 0, 8));
    EXPECT_EQ(hooks.LastFileName(), longestName);
    EXPECT_EQ(hooks.LastRange(), (std::vector<int32_t>{-1, 0x7FFFFFFF, 0, 8}));

    // A name cut short could name another file: a longer one fails, and the library is not
    // called.
    const std::string longName(256, 'n');
    EXPECT_FALSE(type->SaveFile(longName, 5, 6, 7, 8));
    // The range still holds the previous call's values, which shows the 256-byte name never
    // reached the library.
    EXPECT_EQ(hooks.LastRange(), (std::vector<int32_t>{-1, 0x7FFFFFFF, 0, 8}));
    EXPECT_EQ(type->GetErrorString(), "The file name " + longName +
                                          " is 256 bytes long; a file type takes names of at "
                                          "most 255 bytes.");
    // The result is set in the loaded module, so it is put back to success for any later test that
    // reaches the same module.
    hooks.SetResult(ZUV_TRUE);
}

// A library that throws, whatever it throws, or gives a text without its end while it is read
// is left out with a log line; the others are still listed.
TEST_F(TFileTypeListTest, AMisbehavingLibraryIsLeftOutAndTheScanGoesOn) {
    DebugMode = true; // log lines carry their level's name
    struct Case {
        const char* entry;
        int how;
        std::string line;
    };
    // 65536 bytes is the furthest a library text is read before it counts as having no end.
    const std::string endless = " without an end within 65536 bytes; the library is refused.";
    const Case cases[] = {
        {"GetTypeName", ThrowStandard,
         "TNFileType: FtFull.dll, GetTypeName failed: fixture failure"},
        {"GetDefaultExt", ThrowInteger,
         "TNFileType: FtFull.dll, GetDefaultExt failed: an exception that carries no message"},
        {"GetTypeName", GiveEndlessText, "TNFileType: FtFull.dll gave its type name" + endless},
        {"GetDefaultExt", GiveEndlessText, "TNFileType: FtFull.dll gave its extensions" + endless},
        {"GetIDString", GiveEndlessText,
         "TNFileType: FtFull.dll gave its identification" + endless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // For this scope, FullLibrary's named entry misbehaves as the case says. Each case then
        // scans afresh.
        const test::ScopedMisbehaviour misbehaving(FullLibrary, c.entry, c.how);
        lines.lines.clear();
        TFileTypeList list(FixtureDir);
        std::vector<std::string> names;
        list.GetNames(&names);
        // Only FtFull is dropped; FtSameName's "Fixture" still stands between the other two.
        EXPECT_EQ(names, (std::vector<std::string>{"No reset", "Fixture", "Underscored"}));
        EXPECT_TRUE(lines.Has("(Warning): " + c.line));
    }
}

// A load that throws fails with what it threw as its reason; an error text without its end
// gives no reason.
TEST_F(TFileTypeListTest, AThrowingLoadFailsWithWhatItThrew) {
    DebugMode = true;
    TFileTypeList list(FixtureDir);
    TNFileType* type = list.Find("Fixture");
    ASSERT_NE(type, nullptr);
    FixtureHooks hooks("FtFull.dll");
    for (const auto& [how, text] :
         {std::pair{ThrowStandard, "fixture failure"},
          std::pair{ThrowInteger, "an exception that carries no message"}}) {
        // Whatever LoadFile throws becomes a false result, and the thrown reason is kept as the
        // error string.
        const test::ScopedMisbehaviour throwing(FullLibrary, "LoadFile", how);
        EXPECT_FALSE(type->LoadFile("/tmp/a.fx", 0, 0, 0, 0));
        EXPECT_EQ(type->GetErrorString(),
                  std::string("TNFileType: FtFull.dll, LoadFile failed: ") + text);
    }
    // A result of 0 is an ordinary failure, so the reason comes from the library's GetErrorString
    // again.
    hooks.SetResult(0);
    EXPECT_FALSE(type->LoadFile("/tmp/a.fx", 0, 0, 0, 0));
    EXPECT_EQ(type->GetErrorString(), "fixture error");

    const test::ScopedMisbehaviour endless(FullLibrary, "GetErrorString", GiveEndlessText);
    // An error text with no end within the bound gives an empty reason instead of one read past
    // it.
    EXPECT_EQ(type->GetErrorString(), "");
    EXPECT_TRUE(lines.Has("(Warning): TNFileType: FtFull.dll gave its error text without an end "
                          "within 65536 bytes; no reason is shown."));
    hooks.SetResult(ZUV_TRUE);
}

TEST_F(TFileTypeListTest, TakesTheDeclaredPropertiesThatItAccepts) {
    TFileTypeList list(FixtureDir);
    // Position 0 is FtFull, the first "Fixture" in directory order.
    TNFileType* type = list.Item(0);
    ASSERT_EQ(type->PropertyCount(), 4) << "the record of version 2 is left out";
    EXPECT_EQ(type->Property(0)->Name(), "Verbose");
    EXPECT_EQ(type->Property(1)->Name(), "Width");
    EXPECT_EQ(type->Property(2)->Name(), "RecordLength");
    // This name is 20 characters, the full width of the record's name field.
    EXPECT_EQ(type->Property(3)->Name(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(type->Property(3)->FileTypeName(), "Fixture");
    EXPECT_EQ(type->Property(4), nullptr);
    EXPECT_EQ(type->Property(-1), nullptr);
    // Loading again gives 4, not 8: enumeration starts over from ResetPropPtr, and the count is
    // not added to.
    EXPECT_EQ(type->LoadProperties(), 4) << "enumeration restarts";
    EXPECT_EQ(list.Find("No reset")->PropertyCount(), 0) << "GetProperty without ResetPropPtr";
}

TEST_F(TFileTypeListTest, APropertyListThatNeverEndsIsCutAndLogged) {
    DebugMode = true; // log lines carry their level's name
    // The library is built directly from a subdirectory, so no other fixture is scanned with it.
    const TNFileType type(FixtureDir + "/endless/FtEndless.dll");
    // The library never ends its list, so reading stops at 256 properties.
    EXPECT_EQ(type.PropertyCount(), 256);
    EXPECT_TRUE(lines.Has("(Warning): TNFileType: FtEndless.dll gave more than 256 properties; "
                          "the rest are left out."));
}

TEST_F(TFileTypeListTest, AppliesAndRevertsEveryTypesProperties) {
    test::FakePropGrid grid;
    {
        TFileTypeList list(FixtureDir);
        // Property 2 is RecordLength, whose default is 16.
        TFileTypeProp* first = list.Item(0)->Property(2);
        first->BeginEdit(&grid, 0, 0, 1, 1);
        grid.editor->text = "64";
        first->EndEdit();
        // RevertProperties drops the unapplied 64 on every type, bringing back the default.
        list.RevertProperties();
        EXPECT_EQ(first->EditedValue(), "16");
        first->BeginEdit(&grid, 0, 0, 1, 1);
        grid.editor->text = "32";
        first->EndEdit();
        list.ApplyProperties();
        EXPECT_EQ(first->Value(), "32");
    }
    // Closing the session gives the config file text. Both lines are present: the applied 32, and
    // Verbose, which was never edited, because every property stores its value.
    const std::string file = session.Close();
    EXPECT_NE(file.find("FTProperty.Fixture.RecordLength=32\r\n"), std::string::npos);
    EXPECT_NE(file.find("FTProperty.Fixture.Verbose=FALSE\r\n"), std::string::npos);
}

TEST_F(TFileTypeListTest, DeliveredLibrariesMoveDataBetweenFilesAndTheBuffer) {
    TVirtBuffer buffer(0x1000);
    VirtBuffer = &buffer;
    // The list scans the delivered "File" directory under ZUV_HOME_DIR; VirtBuffer must be set
    // first because these libraries read and write it.
    TFileTypeList list(ZUV_HOME_DIR "File");
    // The delivered types are there; others may be beside them.
    for (const char* name : {"Binary", "Intel HEX", "Motorola S-Record"})
        EXPECT_NE(list.Find(name), nullptr) << name;
    TNFileType* hex = list.Find("Intel HEX");
    TNFileType* binary = list.Find("Binary");
    ASSERT_TRUE(hex && binary);

    test::TempDir dir;
    // An Intel HEX data record of four bytes at address 0x0010, then the end-of-file record. With
    // these range arguments the bytes land at 0x110 to 0x113.
    const std::string good = dir.Write("good.hex", ":0400100001020304E2\n:00000001FF\n");
    ASSERT_TRUE(hex->LoadFile(good, 0, 0xFFFF, 0x100, 0xFFF)) << hex->GetErrorString();
    EXPECT_EQ(buffer.ReadByte(0x110), 0x01);
    EXPECT_EQ(buffer.ReadByte(0x113), 0x04);

    // Saving buffer addresses 0x110 to 0x113 as binary writes just those four bytes.
    ASSERT_TRUE(binary->SaveFile(dir.File("out.bin"), 0, 3, 0x110, 0x113));
    EXPECT_EQ(test::TempDir::Read(dir.File("out.bin")), "\x01\x02\x03\x04");

    const std::string bad = dir.Write("bad.hex", ":0400100009020304E2\n:00000001FF\n");
    EXPECT_FALSE(hex->LoadFile(bad, 0, 0xFFFF, 0x100, 0xFFF));
    EXPECT_NE(hex->GetErrorString().find("line 1"), std::string::npos) << hex->GetErrorString();
    // The buffer still holds the good file's byte, so a failed load must not have written any
    // data.
    EXPECT_EQ(buffer.ReadByte(0x110), 0x01) << "a bad file changes nothing";
    VirtBuffer = nullptr;
}

} // namespace
} // namespace zuv

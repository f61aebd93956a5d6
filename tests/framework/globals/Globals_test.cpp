/*
 * Exercises start-up and shut-down of the program's globals. CreateGlobals takes the session file
 * named in argv and sets up the configuration store, log, edit buffer, status stack, debug flag
 * and naming strings; DestroyGlobals saves the session and sets each object pointer back to null.
 * Accessor functions return each object between those two calls and throw std::logic_error, naming
 * the object, before start-up and after shut-down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/TZUVConfig.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

using namespace zuv;
using zuv::test::TempDir;

namespace {

// Builds an argv of the program name and the session path, as a command line would, and starts the
// globals with it.
void StartWith(const std::string& sessionPath) {
    std::string program = "Zuv";
    std::string argument = sessionPath;
    char* argv[] = {program.data(), argument.data(), nullptr};
    CreateGlobals(2, argv);
}

TEST(Globals, StartUpReadsTheSessionAndShutDownSavesIt) {
    TempDir dir;
    // The input uses LF line endings, yet the saved file checked below uses CRLF, and the Hidden
    // line does not appear in it.
    const std::string session =
        dir.Write("Bench.zvs", "Global.Debug=TRUE\nLog.Level=3\nHidden.Device.ByteSwap=TRUE\n");
    StartWith(session);
    ASSERT_NE(ZUVConfig, nullptr);
    ASSERT_NE(Log, nullptr);
    EXPECT_EQ(ZUVConfig->SessionPath(), session);
    EXPECT_EQ(OEMName, "VADEZEVO");
    EXPECT_EQ(GetOEMVersion(), "");
    EXPECT_EQ(HelpFileName, "ZuvK3.hlp");
    EXPECT_EQ(ApplicationHelpFile, HomeDirectory + "/Help/ZuvK3.hlp");
    EXPECT_EQ(Log->Level(), 3);
    ASSERT_NE(VirtBuffer, nullptr);
    // The edit buffer starts at 0x100000 bytes, that is 1,048,576.
    EXPECT_EQ(VirtBuffer->Size(), 0x100000u);
    ASSERT_NE(StatusStack, nullptr);
    EXPECT_EQ(StatusStack->Top()->text, "Idle");

    // The flag is read once: a later change waits for the next start.
    EXPECT_TRUE(DebugMode);
    ZUVConfig->WriteBool("Global", "Debug", false);
    EXPECT_TRUE(DebugMode);

    zuv::test::LogLines display;
    Log->SetDisplay(&display);
    // Three lines logged during start-up reach the display set afterwards, so the log keeps them
    // until a display is attached.
    ASSERT_EQ(display.lines.size(), 3u);
    EXPECT_NE(display.lines[0].find("(Severe): Logging Level = Verbose"), std::string::npos);
    EXPECT_NE(display.lines[1].find("(Severe): Log Started - "), std::string::npos);

    ZUVConfig->WriteGroupString("RecentlyLoadedFiles", "1", "Name", "a.hex");
    DestroyGlobals();
    EXPECT_EQ(ZUVConfig, nullptr);
    EXPECT_EQ(Log, nullptr);
    EXPECT_EQ(VirtBuffer, nullptr);
    EXPECT_EQ(StatusStack, nullptr);
    // The saved text holds the debug setting written after start-up even though DebugMode itself
    // stayed on.
    EXPECT_EQ(TempDir::Read(session),
              "Global.Debug=FALSE\r\nLog.Level=3\r\nRecentlyLoadedFiles.1.Name=a.hex\r\n");
}

TEST(Globals, NoDebugFlagWithoutTheSetting) {
    TempDir dir;
    // The session file does not exist yet, so the defaults apply: debug off and log level 2.
    StartWith(dir.File("New.zvs"));
    EXPECT_FALSE(DebugMode);
    EXPECT_EQ(Log->Level(), 2);
    DestroyGlobals();
    // Shut-down creates the session file even with nothing to put in it.
    EXPECT_EQ(TempDir::Read(dir.File("New.zvs")), "");
    EXPECT_TRUE(std::filesystem::exists(dir.File("New.zvs")));
}

// Each accessor, the pointer it stands for and the name its failure gives.
struct Accessor {
    // Both functions return const void*, so an accessor's reference and the raw global of any type
    // can be compared.
    std::function<const void*()> reach;
    std::function<const void*()> pointer;
    const char* name;
};

std::vector<Accessor> Accessors() {
    return {
        {[] { return &Config(); }, [] { return ZUVConfig; }, "the configuration store"},
        {[] { return &ProgramLog(); }, [] { return Log; }, "the log"},
        {[] { return &EditBuffer(); }, [] { return VirtBuffer; }, "the edit buffer"},
        {[] { return &FileTypes(); }, [] { return FileTypeList; }, "the file-type list"},
        {[] { return &Checksums(); }, [] { return ChecksumList; }, "the checksum list"},
        {[] { return &Status(); }, [] { return StatusStack; }, "the status stack"},
        {[] { return &RecentFiles(); }, [] { return MRUFileList; }, "the recently-used list"},
    };
}

// Passes only when the accessor throws std::logic_error whose message contains the accessor's
// name; any other exception escapes and fails the test.
void ExpectMissing(const Accessor& accessor) {
    try {
        accessor.reach();
        ADD_FAILURE() << accessor.name << " was reached";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find(accessor.name), std::string::npos) << error.what();
    }
}

TEST(Globals, AccessorsReachTheObjectsOnlyBetweenStartUpAndShutDown) {
    // Before start-up every accessor throws.
    for (const Accessor& accessor : Accessors())
        ExpectMissing(accessor);
    TempDir dir;
    StartWith(dir.File("New.zvs"));
    for (const Accessor& accessor : Accessors())
        EXPECT_EQ(accessor.reach(), accessor.pointer()) << accessor.name;
    DestroyGlobals();
    for (const Accessor& accessor : Accessors())
        ExpectMissing(accessor);
}

} // namespace

/*
 * Tests the platform layer: loading a fixture library and looking up its functions and resources,
 * last-error codes and their text, path helpers, and the per-user state folder taken from the
 * environment. It also tests message boxes answered by a script or by their default button.
 * Several tests read GetLastError right after a call, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

using namespace zuv::platform;

namespace {
// ZUV_FIXTURE_DIR is joined straight to the file name, so it has to end with a separator.
const std::string probe = std::string(ZUV_FIXTURE_DIR) + "Probe.dll";
}

TEST(DynamicLibrary, LoadsFindsAndUnderscoreRetry) {
    DynamicLibrary lib(probe);
    ASSERT_TRUE(lib.IsLoaded());
    auto answer = lib.Function<int (*)()>("probe_answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // A plain lookup of probe_hidden fails and records ErrorProcNotFound, yet FunctionOrUnderscore
    // then finds it.
    EXPECT_EQ(lib.Function<int (*)()>("probe_hidden"), nullptr);
    EXPECT_EQ(GetLastError(), ErrorProcNotFound);
    auto hidden = lib.FunctionOrUnderscore<int (*)()>("probe_hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden(), 7);
}

TEST(DynamicLibrary, SamePathGivesSameModule) {
    DynamicLibrary a(probe);
    DynamicLibrary b(probe);
    // Loading one path twice gives one module handle.
    EXPECT_EQ(a.Handle(), b.Handle());
}

TEST(DynamicLibrary, MissingFileRecordsReason) {
    DynamicLibrary lib("/nonexistent/None.dll");
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(GetLastError(), ErrorModuleNotFound);
    // The recorded text names the missing file, not just the code.
    EXPECT_NE(SystemErrorText(GetLastError()).find("None.dll"), std::string::npos);
}

TEST(LastError, SystemTextOrNoneForACodeWithoutOne) {
    SetLastError(0);
    EXPECT_EQ(SystemErrorText(13), "Permission denied");
    EXPECT_EQ(SystemErrorText(ErrorProcNotFound), "The specified procedure could not be found.");
    for (uint32_t unknown : {4000u, 0x80000000u})
        EXPECT_EQ(SystemErrorText(unknown), "") << unknown;
    // A code set with a text keeps that text, which SystemErrorText without a code returns.
    SetLastError(4000, "recorded");
    EXPECT_EQ(SystemErrorText(), "recorded");
}

TEST(DynamicLibrary, ResourcesByTypeAndNameIgnoringCase) {
    DynamicLibrary lib(probe);
    auto notes = lib.Resource("notes", "Notes");
    ASSERT_TRUE(notes.has_value());
    EXPECT_EQ(std::string(notes->begin(), notes->end()), "Probe notes.\n");
    // A resource that is absent gives nullopt rather than an empty vector.
    EXPECT_FALSE(lib.Resource("THUMB100", "THUMB100").has_value());
}

TEST(Paths, ListFilesMatchesSuffixInAnyCaseSorted) {
    zuv::test::TempDir dir;
    for (const char* name : {"b.DLL", "a.dll", "c.txt", "dll"})
        dir.Write(name, "x");
    // Writing through this path makes a directory named sub.dll, which ListFiles leaves out
    // although its name matches.
    dir.Write("sub.dll/inner", "x");
    // The .dll suffix matches in any case, a bare dll without the dot does not match, and names
    // come back sorted.
    EXPECT_EQ(ListFiles(dir.Path(), ".dll"), (std::vector<std::string>{"a.dll", "b.DLL"}));
    EXPECT_TRUE(ListFiles(dir.File("missing"), ".dll").empty());
}

TEST(Paths, FileNamePartAndJoinPath) {
    EXPECT_EQ(FileNamePart("/home/Devs/Velnor1.dll"), "Velnor1.dll");
    EXPECT_EQ(FileNamePart("Velnor1.dll"), "Velnor1.dll");
    EXPECT_EQ(FileNamePart("/home/Devs/"), "");
    EXPECT_EQ(JoinPath("/home", "Devs"), "/home/Devs");
    EXPECT_EQ(JoinPath("/home/", "Devs"), "/home/Devs");
    EXPECT_EQ(JoinPath("", "Devs"), "/Devs");
}

// Where saves keep what they need while they run: XDG_STATE_HOME, else the home's
// .local/state; a relative path in either is no path.
TEST(Paths, TheStateFolderIsXdgStateHomeElseInTheHome) {
    struct Case {
        const char* state;
        const char* home;
        std::string folder;
    };
    // The home from the password database is the answer when neither variable gives an absolute
    // path.
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    const std::string own = JoinPath(entry->pw_dir, ".local/state");
    // For example, an XDG_STATE_HOME of state is relative, so HOME is used: /h/home joined with
    // .local/state.
    const std::vector<Case> cases = {
        {"/s/state", "/h/home", "/s/state"},
        {nullptr, "/h/home", "/h/home/.local/state"},
        {"state", "/h/home", "/h/home/.local/state"},
        {"", "/h/home", "/h/home/.local/state"},
        {nullptr, nullptr, own},
        {"state", "home", own},
    };
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    // Both variables are kept before the loop and put back after it, unset if they were unset, so
    // later tests see the environment unchanged.
    const std::optional<std::string> state = keep("XDG_STATE_HOME");
    const std::optional<std::string> home = keep("HOME");
    for (const Case& c : cases) {
        set("XDG_STATE_HOME", c.state);
        set("HOME", c.home);
        EXPECT_EQ(UserStateFolder(), c.folder)
            << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
    }
    set("XDG_STATE_HOME", state ? state->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

TEST(Paths, ProgramDirectoryHoldsTheTest) {
    const std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // rfind from position 0 returning 0 means ProgramPath begins with the directory.
    EXPECT_EQ(ProgramPath().rfind(dir, 0), 0u);
    EXPECT_FALSE(UserName().empty());
}

TEST(MessageBox, ScriptedAnswersThenDefaultButton) {
    // The script holds one answer, IdNo, which the first box takes.
    zuv::test::ScriptedMessageBoxes boxes({IdNo});
    EXPECT_EQ(ShowMessageBox("Sure?", "Confirm", MsgButtons::YesNo, MsgIcon::Question), IdNo);
    // The script is used up, so the default button answers: index 1 of Yes/No is No.
    EXPECT_EQ(ShowMessageBox("Again?", "Confirm", MsgButtons::YesNo, MsgIcon::Question, 1), IdNo);
    // With no index given, the answer is Yes, the first button.
    EXPECT_EQ(ShowMessageBox("Again?", "Confirm", MsgButtons::YesNoCancel), IdYes);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Confirm");
    EXPECT_EQ(boxes.Boxes()[0].icon, MsgIcon::Question);
}

TEST(MessageBox, FallbackAnswersDefaultButton) {
    EXPECT_EQ(ShowMessageBox("x", "y", MsgButtons::AbortRetryIgnore, MsgIcon::None, 2), IdIgnore);
    // Without a script the default button answers: index 2 of Abort/Retry/Ignore is Ignore, and
    // index 9, past the buttons, gives Ok, the first.
    EXPECT_EQ(ShowMessageBox("x", "y", MsgButtons::OkCancel, MsgIcon::None, 9), IdOk);
}

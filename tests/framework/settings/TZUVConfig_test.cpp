/*
 * Tests the settings store TZUVConfig and its helpers: value escaping, line splitting, typed reads
 * and writes, how each save rewrites the session file, stores that share one file, form placement,
 * saves that fail, and the properties library the store reports to. ConfigTest gives each test a
 * temporary home with a Sessions folder, and Open makes a store that reads the session file named
 * by its arguments when it is built. Two-part writes reach the file at once, while three-part
 * writes and subsection changes wait for the save made when the store is destroyed, so many tests
 * reset the store before reading the file. FileSizeLimit and ScopedLog change process-wide state
 * (a resource limit, a signal handler, the global Log) and undo it in their destructors, so they
 * must live only inside the block that needs them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "framework/settings/SessionFile.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/DynamicLibrary.h"
#include "platform/TFileSave.h"
#include "support/FileRights.h"
#include "support/ForkedChild.h"
#include "support/LogLines.h"
#include "support/ReadOnlyMount.h"
#include "support/TempDir.h"

using namespace zuv;
using zuv::test::TempDir;

namespace {

// std::filesystem::status follows symbolic links, so this gives the permission bits of the link's
// target; a file set to 0444 yields 0444u, which is compared with octal literals.
unsigned ModeOf(const std::string& path) {
    return static_cast<unsigned>(std::filesystem::status(path).permissions());
}

// Files of this process cannot grow past the limit while the object lives: a write beyond it
// fails as on a full disk.
class FileSizeLimit {
public:
    // Only the soft limit is lowered, and the old limit and handler are kept so the destructor can
    // restore both.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Without ignoring SIGXFSZ, its default action would end the test process at the first
        // write past the limit, instead of letting that write fail with an error.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // The hard maximum stays as it was: an unprivileged process cannot raise a lowered hard
        // limit again, so the destructor could not restore it.
        const rlimit limit{bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the handler, so no write made between the two steps can pass
    // the small limit with SIGXFSZ back at its default.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the same saved limit and handler a second time in its own destructor.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limit in force before construction, with its hard maximum reused for the new limit.
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The program's log while the object lives, every line kept.
class ScopedLog {
public:
    // The log keeps each displayed line in lines, and the global Log pointer sends program code
    // that logs through it to this object.
    ScopedLog() {
        log_.SetDisplay(&lines);
        Log = &log_;
    }
    // Log is cleared so that nothing logs into log_ after it is destroyed.
    ~ScopedLog() { Log = nullptr; }
    ScopedLog(const ScopedLog&) = delete;
    ScopedLog& operator=(const ScopedLog&) = delete;

    // The lines that say the settings were not saved.
    std::vector<std::string> Unsaved() const {
        // Only lines containing "Settings not saved" are kept, each cut after its first ')' and
        // the two characters that follow, which leaves text starting as the tests' expected
        // "TZUVConfig: Settings not saved: ..." lines.
        std::vector<std::string> unsaved;
        for (const std::string& text : lines.Texts()) {
            if (text.find("Settings not saved") != std::string::npos)
                unsaved.push_back(text.substr(text.find(')') + 3));
        }
        return unsaved;
    }

    // Declared before log_, so it is built before and destroyed after the log that displays into
    // it.
    test::LogLines lines;

private:
    TLog log_;
};

// Each test gets a fresh temporary home; the program path home/Zuv places the default session file
// at home/Sessions/Default.zvs.
class ConfigTest : public ::testing::Test {
protected:
    // The Sessions folder must exist for saves to the default session path to make a file there.
    void SetUp() override { std::filesystem::create_directories(home.File("Sessions")); }

    // The arguments act as the program's command line, whose first entry names the session file;
    // each call builds a new store that reads the file as it is now, which is how tests see what a
    // later session would read.
    std::unique_ptr<TZUVConfig> Open(std::vector<std::string> arguments = {}) {
        return std::make_unique<TZUVConfig>(
            TProgramContext{home.File("Zuv"), "tester", std::move(arguments)});
    }
    std::string SessionFile() const { return home.File("Sessions/Default.zvs"); }
    void WriteSession(const std::string& bytes) const { home.Write("Sessions/Default.zvs", bytes); }
    // Raw bytes, so line ends show as written, e.g. "A.B=1\r\n".
    std::string SessionText() const { return TempDir::Read(SessionFile()); }
    // A save of the session file killed part-way, as kill -9 would end it.
    void KillDuringSave() {
        // The child starts a save and writes into it, then SIGKILL ends it at once, with no
        // destructor or cleanup run, as kill -9 would.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // raise(SIGKILL) does not return, so the child never reaches the parent's checks below.
        if (child == 0) {
            platform::TFileSave save(SessionFile());
            save.Write("A.B=never complete");
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The save must have been ended by SIGKILL and not have exited by itself; status is
        // printed when it was not.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    // A new file as a save names it where the file system makes no file without a name: after
    // its inode number. Its name in the sessions folder.
    std::string SaveTemporary(const std::string& bytes) const {
        // The file is first written under a plain name, then renamed to ".zuv-save-" plus its
        // inode number in hex plus ".tmp"; an inode of 0x1a2b gives ".zuv-save-1a2b.tmp". The
        // number comes from this very file, so the name matches the file it labels.
        const std::string made = home.Write("Sessions/made", bytes);
        char name[64];
        std::snprintf(name, sizeof name, ".zuv-save-%llx.tmp",
                      static_cast<unsigned long long>(InodeOf(made)));
        std::filesystem::rename(made, home.File(std::string("Sessions/") + name));
        // Only the name is returned; callers join it to "Sessions/" themselves.
        return name;
    }
    // The result of stat is not checked: on failure info stays zeroed and 0 is returned.
    static ino_t InodeOf(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    }

    TempDir home;
};

// Only line feed, carriage return and backslash are escaped; bytes above 0x7F pass unchanged, and
// each pair is checked in both directions.
TEST(ValueEscaping, EscapesLineBreaksAndBackslashesOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\nb", "a\\nb"},        {"a\rb", "a\\rb"}, {"\\", "\\\\"},
        {"\\start", "\\\\start"}, {"\\n", "\\\\n"},  {"plain \xE9", "plain \xE9"},
        {"\r\n\\", "\\r\\n\\\\"}, {"", ""},
    };
    for (const auto& [plain, escaped] : cases) {
        EXPECT_EQ(EscapeValue(plain), escaped) << plain;
        EXPECT_EQ(UnescapeValue(escaped), plain) << escaped;
    }
}

// Unescaping turns "\\\\" into one backslash and leaves any other backslash as it is: a stored
// value of three backslashes reads as two, the first pair folding and the last one left alone.
TEST(ValueEscaping, UnknownSequencesStayAsTheyAre) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\\tb", "a\\tb"}, {"\\N", "\\N"}, {"\\R", "\\R"},
        {"end\\", "end\\"}, {"\\", "\\"},   {"\\\\\\", "\\\\"},
    };
    for (const auto& [stored, read] : cases)
        EXPECT_EQ(UnescapeValue(stored), read) << stored;
}

// CR LF, lone CR and lone LF each end a line; a last line without an ending is kept, and a final
// ending adds no empty line. "\r\r\n" gives two empty lines, the CR and then the CR LF.
TEST(SessionLines, AnyLineEndAndNoFinalEnd) {
    EXPECT_EQ(SplitSessionLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitSessionLines("a\n\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitSessionLines("\r\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(SplitSessionLines("").empty());
}

// A two-part write saves at once, ending its line with CR LF; the line feed is stored as "\\n" and
// the backslash doubled.
TEST_F(ConfigTest, ValuesRoundTripEscapedInTheFile) {
    Open()->WriteString("S", "K", "a\nb\\c");
    EXPECT_EQ(SessionText(), "S.K=a\\nb\\\\c\r\n");
    EXPECT_EQ(Open()->ReadString("S", "K"), "a\nb\\c");
}

// The lookup ignores letter case, but the rewritten line takes the names exactly as the last write
// gave them.
TEST_F(ConfigTest, NamesCompareWithoutCaseAndTakeTheCaseOfTheLastWrite) {
    WriteSession("Device.AutoSelect=x\r\n");
    auto config = Open();
    EXPECT_EQ(config->ReadString("device", "autoselect"), "x");
    config->WriteString("device", "autoselect", "y");
    EXPECT_EQ(SessionText(), "device.autoselect=y\r\n");
}

// Reads take the first line of a name, and a write rewrites only that line; the later duplicate
// and the line without '=' stay, and every line end becomes CR LF.
TEST_F(ConfigTest, FirstOfTwoLinesOfOneNameIsUsed) {
    WriteSession("A.B=1\nplain line\nA.B=2\n");
    auto config = Open();
    EXPECT_EQ(config->ReadString("A", "B"), "1");
    config->WriteString("A", "B", "3");
    EXPECT_EQ(SessionText(), "A.B=3\r\nplain line\r\nA.B=2\r\n");
}

// An empty value deletes the line of a name that exists, but for a name that is not there it adds
// a line with an empty value, so only "C.D=" remains.
TEST_F(ConfigTest, EmptyValueRemovesOrAddsAnEmptyLine) {
    WriteSession("A.B=1\n");
    auto config = Open();
    config->WriteString("A", "B", "");
    config->WriteString("C", "D", "");
    EXPECT_EQ(SessionText(), "C.D=\r\n");
}

// A name written twice in the file by hand: a setting cleared stays cleared, in this session
// and the next.
TEST_F(ConfigTest, AClearedSettingOfANameHeldTwiceStaysCleared) {
    // Clearing removes the first line, and the second "A.B=2" goes too: otherwise a later read,
    // now or in the next session, would find 2 behind the cleared value.
    WriteSession("A.B=1\nplain line\nA.B=2\n");
    auto config = Open();
    config->WriteString("A", "B", "3");
    config->WriteString("A", "B", "");
    EXPECT_EQ(config->ReadString("A", "B"), "");
    config.reset();
    EXPECT_EQ(SessionText(), "plain line\r\n");
    EXPECT_EQ(Open()->ReadString("A", "B"), "");
}

// A name with an empty part matches no line and writes none, so the hand-written lines with empty
// parts come back unchanged.
TEST_F(ConfigTest, EmptyNamePartsReadNothingAndWriteNothing) {
    WriteSession(".K=1\nS.=1\nG..K=1\n");
    auto config = Open();
    EXPECT_EQ(config->ReadString("", "K"), "");
    EXPECT_EQ(config->ReadString("S", ""), "");
    EXPECT_EQ(config->ReadGroupString("G", "", "K"), "");
    config->WriteString("", "K", "2");
    config->WriteGroupString("", "S", "K", "2");
    config.reset();
    EXPECT_EQ(SessionText(), ".K=1\r\nS.=1\r\nG..K=1\r\n");
}

// "on", "yes", "1" and "true" in any letter case read as true; any other text, even "TRUE" with a
// space around it, reads as false. WriteBool stores false as "FALSE".
TEST_F(ConfigTest, BooleanTexts) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"on", true}, {"Yes", true},    {"1", true}, {"TRUE", true}, {"true", true},
        {"2", false}, {" TRUE", false}, {"", false}, {"no", false},  {"TRUE ", false},
    };
    auto config = Open();
    for (const auto& [text, expected] : cases) {
        config->WriteString("B", "V", text);
        EXPECT_EQ(config->ReadBool("B", "V"), expected) << '"' << text << '"';
    }
    config->WriteBool("B", "V", false);
    EXPECT_EQ(config->ReadString("B", "V"), "FALSE");
}

// ReadInt takes "$", "0x" or "x" in either case as a hex prefix, a leading sign and leading
// spaces, but no trailing characters. Decimal values outside 32-bit range read as 0, while hex up
// to eight digits wraps, so "$FFFFFFFF" gives -1 and nine digits give 0; a sign before "$" is
// refused.
TEST_F(ConfigTest, IntegerTexts) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"$1F", 31},
        {"0x1f", 31},
        {"X1F", 31},
        {"x1f", 31},
        {"-5", -5},
        {"+7", 7},
        {"  12", 12},
        {"abc", 0},
        {"12abc", 0},
        {"", 0},
        {"12 ", 0},
        {"$", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$100000000", 0},
        {"-$1", 0},
    };
    auto config = Open();
    for (const auto& [text, expected] : cases) {
        config->WriteString("I", "V", text);
        EXPECT_EQ(config->ReadInt("I", "V"), expected) << '"' << text << '"';
    }
    config->WriteInt("I", "V", -42);
    EXPECT_EQ(config->ReadString("I", "V"), "-42");
}

// Values are written with up to 15 significant digits: 0.0001 stays fixed, while 0.00001, 1e15 and
// 1e20 take the "E" form with a sign and four exponent digits. 123456789012345 still fits in 15
// digits and stays fixed, while 1e15 switches to "1E0015".
TEST_F(ConfigTest, FloatingTexts) {
    const std::vector<std::pair<double, std::string>> written = {
        {0.0, "0"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-0005"},
        {1e20, "1E0020"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E0015"},
        {-1.25e-7, "-1.25E-0007"},
    };
    auto config = Open();
    for (const auto& [value, text] : written) {
        config->WriteFloat("F", "V", value);
        EXPECT_EQ(config->ReadString("F", "V"), text);
        // The tolerance scales with the value, so 0.0 must read back exactly.
        EXPECT_NEAR(config->ReadFloat("F", "V"), value, 1e-15 * std::abs(value)) << text;
    }
    // Infinity, NaN, hex, a comma decimal and a doubled sign all read as 0.0.
    for (const std::string text : {"", "abc", "1.5x", "inf", "nan", "0x10", "1,5", "+-1"}) {
        config->WriteString("F", "V", text);
        EXPECT_EQ(config->ReadFloat("F", "V"), 0.0) << text;
    }
    // Spaces around a number are accepted: " -1.5e3 " reads as -1500.
    config->WriteString("F", "V", " -1.5e3 ");
    EXPECT_EQ(config->ReadFloat("F", "V"), -1500.0);
}

// Settings in the section named exactly "Hidden", which WriteHiddenBool also uses, stay in memory
// and still read back; "hidden" in lower case and "HiddenX" are ordinary names and reach the file.
TEST_F(ConfigTest, HiddenSettingsNeverReachTheFile) {
    auto config = Open();
    config->WriteHiddenBool("Device", "ByteSwap", true);
    config->WriteGroupBool("hidden", "Lower", "Case", true);
    config->WriteString("Hidden", "Two", "1");
    config->WriteString("HiddenX", "Kept", "1");
    config->WriteString("A", "B", "1");
    EXPECT_TRUE(config->ReadHiddenBool("Device", "ByteSwap"));
    const std::string saved = "hidden.Lower.Case=TRUE\r\nHiddenX.Kept=1\r\nA.B=1\r\n";
    EXPECT_EQ(SessionText(), saved);
    config.reset();
    EXPECT_EQ(SessionText(), saved);
}

// The three-part value is readable at once but the file is unchanged until the save at
// destruction, which appends "G.S.K=5".
TEST_F(ConfigTest, ThreePartWritesWaitForTheNextSave) {
    WriteSession("A.B=1\r\n");
    auto config = Open();
    config->WriteGroupInt("G", "S", "K", 5);
    EXPECT_EQ(SessionText(), "A.B=1\r\n");
    EXPECT_EQ(config->ReadGroupInt("G", "S", "K"), 5);
    config.reset();
    EXPECT_EQ(SessionText(), "A.B=1\r\nG.S.K=5\r\n");
}

// Only the first argument counts: a bare file name goes into the Sessions folder, a path ending in
// "/" gets "Default.zvs" added, and any other path is used as given.
TEST_F(ConfigTest, CommandLineNamesTheSessionFile) {
    const std::string sessions = home.File("Sessions");
    struct Case {
        std::vector<std::string> arguments;
        std::string path;
    };
    const std::vector<Case> cases = {
        {{}, sessions + "/Default.zvs"},
        {{"Bench.zvs", "ignored.zvs"}, sessions + "/Bench.zvs"},
        {{home.File("other/")}, home.File("other/Default.zvs")},
        {{home.File("other/My.zvs")}, home.File("other/My.zvs")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Open(c.arguments)->SessionPath(), c.path);
}

// home.Path() ends in "/", so root drops that last character to match HomeDirectory; each
// directory is a fixed name under it.
TEST_F(ConfigTest, DirectoriesUnderTheHomeDirectory) {
    const auto config = Open();
    const std::string root = home.Path().substr(0, home.Path().size() - 1);
    EXPECT_EQ(HomeDirectory, root);
    EXPECT_EQ(config->DeviceDir, root + "/Devs");
    EXPECT_EQ(config->AlgorithmDir, root + "/Algs");
    EXPECT_EQ(config->ProgrammerDir, root + "/Prog");
    EXPECT_EQ(config->MiscDir, root + "/MiscDLL");
    EXPECT_EQ(config->GetFileTypeDir(), root + "/File");
}

// Some logins, with the program in certain build folders, move the home directory one to three
// levels up by appending "/.." to the program's folder; any other login, an empty login, or a
// program under /opt keeps the program's own folder.
TEST(ConfigHome, DeveloperLoginsLookAboveTheBuildFolder) {
    struct Case {
        std::string program;
        std::string user;
        std::string home;
    };
    const std::vector<Case> cases = {
        {"/src/FrameWork/Zuv", "ruva", "/src/FrameWork/.."},
        {"/src/Peldrosk/Zuv", "RUR", "/src/Peldrosk/../.."},
        {"/Peldrosk/framework/Zuv", "Ruva", "/Peldrosk/framework/../../.."},
        {"/src/FrameWork/Zuv", "someone", "/src/FrameWork"},
        {"/src/FrameWork/Zuv", "", "/src/FrameWork"},
        {"/opt/zuv/Zuv", "ruva", "/opt/zuv"},
    };
    for (const Case& c : cases) {
        // Nothing is saved: the session directory does not exist.
        TZUVConfig config(TProgramContext{c.program, c.user, {"/nonexistent/x.zvs"}});
        EXPECT_EQ(HomeDirectory, c.home) << c.program << " " << c.user;
    }
}

// Entries match section and subsection exactly: subsection "10" is not "1", the lower-case section
// line is left out, and a line without '=' is dropped. Values come back unescaped, so the stored
// "x\\\\y" reads as "x\\y".
TEST_F(ConfigTest, SubsectionsDoNotMixWithLongerNames) {
    WriteSession("RecentlyLoadedFiles.1.Name=a\nRecentlyLoadedFiles.10.Name=b\n"
                 "recentlyloadedfiles.1.Case=c\nRecentlyLoadedFiles.1.Path=x\\\\y\n"
                 "RecentlyLoadedFiles.1.NoValue\n");
    auto config = Open();
    EXPECT_EQ(config->GetSubsection("RecentlyLoadedFiles", "1"),
              (std::vector<std::string>{"Name=a", "Path=x\\y"}));
}

// The returned reference is the store's own list, so assigning to it changes what group reads see.
// "A=" clears A, entries without '=' or without a name are dropped, and a subsection asked for but
// left empty writes nothing.
TEST_F(ConfigTest, SubsectionChangesAreWrittenBack) {
    WriteSession("G.S.A=1\nG.S.B=2\n");
    auto config = Open();
    auto& list = config->GetSubsection("G", "S");
    list = {"A=", "B=new\\one", "C=3", "c=4", "no name", "=x"};
    config->GetSubsection("G", "T");
    EXPECT_EQ(config->ReadGroupString("G", "S", "A"), "");
    EXPECT_EQ(config->ReadGroupString("G", "S", "B"), "new\\one");
    EXPECT_EQ(config->ReadGroupString("G", "S", "C"), "3");
    // An entry added later through the same call still reaches the file at the final save.
    config->GetSubsection("G", "S").push_back("D=at end");
    config.reset();
    // The later "c" entry rewrote the line with its own letter case and the first value.
    EXPECT_EQ(SessionText(), "G.S.B=new\\\\one\r\nG.S.c=3\r\nG.S.D=at end\r\n");
}

// Instance A selects a device; B starts, loads a file and exits; A, which changed nothing
// since, exits: each save changes in the file only what its own store changed.
TEST_F(ConfigTest, TwoStoresOnOneFileKeepEachOthersSettings) {
    // The outcome shows each save applying only its own store's changes: B's new recent files and
    // its deletion survive A's later exit, A's rewrite of values it left unchanged does not undo
    // them, and A still deletes A.Gone. B's immediate two-part write is appended before its
    // subsection 2, which waits for B's final save.
    WriteSession("Device.AutoSelect=old\r\nRecentlyLoadedFiles.1.Name=a.hex\r\n"
                 "MainForm.Top=5\r\nA.Gone=1\r\nB.Gone=1\r\n");
    auto a = Open();
    a->WriteString("Device", "AutoSelect", "chosen by A");
    // The hidden setting must never appear in the file, even in a save made for another setting.
    a->WriteHiddenBool("Device", "ByteSwap", true);

    auto b = Open();
    b->GetSubsection("RecentlyLoadedFiles", "1") = {"Name=b.hex"};
    b->GetSubsection("RecentlyLoadedFiles", "2") = {"Name=a.hex"};
    b->WriteString("MostRecentlyUsed", "LoadFileName", "b.hex");
    b->WriteString("B", "Gone", "");
    b.reset();

    // A rewrites what it holds unchanged, as its recent files and placement are at exit, and
    // deletes one setting of its own.
    a->GetSubsection("RecentlyLoadedFiles", "1");
    a->WriteString("MainForm", "Top", "5");
    a->WriteString("A", "Gone", "");
    a.reset();
    EXPECT_EQ(SessionText(), "Device.AutoSelect=chosen by A\r\nRecentlyLoadedFiles.1.Name=b.hex\r\n"
                             "MainForm.Top=5\r\nMostRecentlyUsed.LoadFileName=b.hex\r\n"
                             "RecentlyLoadedFiles.2.Name=a.hex\r\n");
}

// A writes a setting and saves; B changes it later. A's next saves, of other settings, leave B's
// newer value as it is.
TEST_F(ConfigTest, ASavedChangeIsNotSavedAgainOverAnotherStoresNewerValue) {
    // A's write is saved at once; B's newer value must survive A's later save of MainForm.Top.
    auto a = Open();
    a->WriteString("Device", "AutoSelect", "chosen by A");
    auto b = Open();
    b->WriteString("Device", "AutoSelect", "chosen by B");
    b.reset();
    a->WriteString("MainForm", "Top", "5");
    a.reset();
    EXPECT_EQ(SessionText(), "Device.AutoSelect=chosen by B\r\nMainForm.Top=5\r\n");
}

// Two programs saving one file at the same time: no save writes over another's settings.
TEST_F(ConfigTest, SavesOfTwoProgramsAtOnceLoseNothing) {
    // Each store saves on every write, so 60 writes per process give many overlapping saves; the
    // file must end with all 120 values.
    constexpr int Writes = 60;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const std::string section = child == 0 ? "Child" : "Parent";
    {
        auto config = Open();
        for (int i = 0; i < Writes; ++i)
            config->WriteInt(section, "K" + std::to_string(i), i);
    }
    // _exit skips the rest of the test in the child, including the fixture's destructor, so the
    // shared temporary home stays for the parent's checks.
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    auto config = Open();
    for (const std::string name : {"Child", "Parent"}) {
        for (int i = 0; i < Writes; ++i)
            EXPECT_EQ(config->ReadString(name, "K" + std::to_string(i)), std::to_string(i))
                << name << " " << i;
    }
}

// Four two-part writes, each saved at once in the order Top, Left, Width, Height.
TEST_F(ConfigTest, FormPlacementSavesFourValues) {
    auto config = Open();
    config->SaveFormPlacement({"MainForm", 10, 20, 300, 400, false});
    EXPECT_EQ(SessionText(), "MainForm.Top=10\r\nMainForm.Left=20\r\nMainForm.Width=300\r\n"
                             "MainForm.Height=400\r\n");
}

// The screen given is 800 by 600. A form that cannot be resized keeps its own size, and its
// position goes back to 0,0 when the bottom or right edge would reach the screen's edge: Top 550
// plus height 50 is 600 and is reset, while 549 plus 50 is 599 and is kept. Negative positions
// stay.
TEST_F(ConfigTest, FormPlacementRestoresWithinTheScreen) {
    struct Case {
        std::string stored;
        bool sizeable;
        std::vector<int> expected; // top, left, width, height
        bool placed;               // a position was stored
    };
    // Cases without Top or Left return false and keep the form's position; stored sizes are held
    // to 0 through the screen size, so -5 becomes 0 and the largest int becomes 800 and 600. Top
    // "abc" reads as 0 and the missing Left keeps 6.
    const std::vector<Case> cases = {
        {"F.Top=10\nF.Left=20\nF.Width=300\nF.Height=200\n", false, {10, 20, 100, 50}, true},
        {"F.Top=10\nF.Left=20\nF.Width=300\nF.Height=200\n", true, {10, 20, 300, 200}, true},
        {"F.Top=550\nF.Left=20\n", false, {0, 0, 100, 50}, true}, // bottom edge reaches 600
        {"F.Top=549\nF.Left=699\n", false, {549, 699, 100, 50}, true},
        {"F.Top=10\nF.Left=700\n", false, {0, 0, 100, 50}, true}, // right edge reaches 800
        {"F.Top=-30\nF.Left=-40\n", false, {-30, -40, 100, 50}, true},
        {"F.Top=abc\n", false, {0, 6, 100, 50}, true},
        {"F.Top=2147483647\n", false, {0, 0, 100, 50}, true},
        {"F.Width=\n", true, {5, 6, 100, 50}, false},
        {"F.Width=300\nF.Height=200\n", true, {5, 6, 300, 200}, false},
        // Sizes are held to the screen: a huge stored window would take seconds to make.
        {"F.Width=2147483647\nF.Height=2147483647\n", true, {5, 6, 800, 600}, false},
        {"F.Width=-5\nF.Height=-2147483648\n", true, {5, 6, 0, 0}, false},
    };
    for (const Case& c : cases) {
        WriteSession(c.stored);
        auto config = Open();
        TFormPlacement form{"F", 5, 6, 100, 50, c.sizeable};
        EXPECT_EQ(config->RestoreFormPlacement(form, {800, 600}), c.placed) << c.stored;
        EXPECT_EQ(std::vector<int>({form.Top, form.Left, form.Width, form.Height}), c.expected)
            << c.stored;
    }
}

// With the file size limit at 4 bytes the save cannot write "A.B=2\r\n", so the old file stays
// whole. SaveSession still returns true, as it also does for the refused names later; the unsaved
// change stays pending and reaches the file with the next save once the limit is gone, with no
// temporary file left behind.
TEST_F(ConfigTest, FailedSaveKeepsTheWholeOldFile) {
    WriteSession("A.B=1\r\n");
    auto config = Open();
    {
        // The disk fills up after four bytes of the new file.
        const FileSizeLimit full(4);
        config->WriteString("A", "B", "2");
        EXPECT_EQ(SessionText(), "A.B=1\r\n");
        EXPECT_TRUE(config->SaveSession(SessionFile()));
    }
    config->WriteString("A", "C", "3");
    EXPECT_EQ(SessionText(), "A.B=2\r\nA.C=3\r\n");
    EXPECT_EQ(TempDir::Names(home.File("Sessions")), std::vector<std::string>{"Default.zvs"});
}

TEST_F(ConfigTest, ReadOnlySessionFileIsNeverWritten) {
    WriteSession("A.B=1\r\n");
    // Mode 0444: the store keeps its changes in memory, but nothing is written, the mode stays,
    // and no temporary file is made.
    std::filesystem::permissions(SessionFile(), std::filesystem::perms(0444));
    auto config = Open();
    config->WriteString("A", "B", "2");
    EXPECT_EQ(config->ReadString("A", "B"), "2");
    config.reset();
    EXPECT_EQ(SessionText(), "A.B=1\r\n");
    EXPECT_EQ(ModeOf(SessionFile()), 0444u);
    EXPECT_EQ(TempDir::Names(home.File("Sessions")), std::vector<std::string>{"Default.zvs"});
}

TEST_F(ConfigTest, SaveKeepsTheModeAndReplacesTheTargetOfALink) {
    std::filesystem::create_directories(home.File("bench"));
    home.Write("bench/locked.zvs", "A.B=1\r\n");
    std::filesystem::permissions(home.File("bench/locked.zvs"), std::filesystem::perms(0600));
    // The session path is a relative symbolic link; the save must rewrite the target, keep the
    // link, keep mode 0600, and leave nothing else in the target's folder.
    std::filesystem::create_symlink("../bench/locked.zvs", SessionFile());
    Open()->WriteString("A", "B", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(SessionFile()));
    EXPECT_EQ(TempDir::Read(home.File("bench/locked.zvs")), "A.B=2\r\n");
    EXPECT_EQ(ModeOf(home.File("bench/locked.zvs")), 0600u);
    EXPECT_EQ(TempDir::Names(home.File("bench")), std::vector<std::string>{"locked.zvs"});
}

TEST_F(ConfigTest, SaveKeepsTheOtherNamesOfTheSessionFile) {
    WriteSession("A.B=1\r\n");
    // A second hard link to the session file must see the new contents, and the link count must
    // stay at 2.
    std::filesystem::create_hard_link(SessionFile(), home.File("Sessions/Bench.zvs"));
    Open()->WriteString("A", "B", "2");
    EXPECT_EQ(TempDir::Read(home.File("Sessions/Bench.zvs")), "A.B=2\r\n");
    EXPECT_EQ(std::filesystem::hard_link_count(SessionFile()), 2u);
    EXPECT_EQ(TempDir::Names(home.File("Sessions")),
              (std::vector<std::string>{"Bench.zvs", "Default.zvs"}));
}

TEST_F(ConfigTest, GoodSaveRemovesWhatAKilledSaveLeftButNotARunningSavesFile) {
    WriteSession("A.B=1\r\n");
    // Its new file had no name yet.
    KillDuringSave();
    EXPECT_EQ(SessionText(), "A.B=1\r\n");
    EXPECT_EQ(TempDir::Names(home.File("Sessions")), std::vector<std::string>{"Default.zvs"});

    const std::string left = SaveTemporary("left by a killed save");
    const std::string running = SaveTemporary("being written");
    // Another instance still writing holds its file locked.
    const int held = ::open(home.File("Sessions/" + running).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    Open()->WriteString("A", "B", "2");
    EXPECT_EQ(SessionText(), "A.B=2\r\n");
    EXPECT_EQ(TempDir::Names(home.File("Sessions")),
              (std::vector<std::string>{running, "Default.zvs"}));
    EXPECT_EQ(TempDir::Read(home.File("Sessions/" + running)), "being written");
    ::close(held);
}

// The user's files whose names resemble a save's temporary names must all keep their contents
// after a good save.
TEST_F(ConfigTest, GoodSaveLeavesTheUsersOwnFilesBesideTheSession) {
    // Names near those of a save's temporary files, none of them one, and names of the kind
    // that saves once took for their own (six letters or digits).
    const std::vector<std::string> own = {
        "Default.zvs.old.tmp",    "Default.zvs.1234567.tmp",    "Default.zvs.ab-123.tmp",
        "Default.zvs.tmp",        "Default.zvs.abcdef.tmp.bak", "Other.zvs.abcdef.tmp",
        "Default.zvs.backup.tmp", "Default.zvs.before.tmp",     "Default.zvs.a1B2c3.tmp",
        ".zuv-save-1.tmp",        ".zuv-save-new-1-0.tmp",      ".zuv-save-.tmp"};
    WriteSession("A.B=1\r\n");
    for (const std::string& name : own)
        home.Write("Sessions/" + name, "mine");

    Open()->WriteString("A", "B", "2");
    EXPECT_EQ(SessionText(), "A.B=2\r\n");
    for (const std::string& name : own)
        EXPECT_EQ(TempDir::Read(home.File("Sessions/" + name)), "mine") << name;
}

// A session path that is a directory, directly or through a symbolic link, reads as empty and
// keeps writes in memory for the run, creates nothing inside, and leaves the link as it was.
TEST_F(ConfigTest, SessionPathThatIsNoFileStartsEmptyAndStaysAsItIs) {
    std::filesystem::create_directories(home.File("folder/inner"));
    std::filesystem::create_directory_symlink(home.File("folder"), home.File("link"));
    for (const std::string name : {"folder", "link"}) {
        auto config = Open({home.File(name)});
        EXPECT_EQ(config->SessionPath(), home.File(name));
        EXPECT_EQ(config->ReadString("A", "B"), "");
        config->WriteString("A", "B", "1");
        EXPECT_EQ(config->ReadString("A", "B"), "1");
        config.reset();
        EXPECT_EQ(TempDir::Names(home.File("folder")), std::vector<std::string>{"inner"}) << name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(home.File("link")));
}

// A session path in a missing directory is not an error: writes hold in memory and SaveSession
// returns true.
TEST_F(ConfigTest, MissingSessionDirectoryIsNoError) {
    auto config = Open({home.File("none/x.zvs")});
    config->WriteString("A", "B", "1");
    EXPECT_EQ(config->ReadString("A", "B"), "1");
    EXPECT_TRUE(config->SaveSession(home.File("none/x.zvs")));
}

// The session file keeps who may do what with it: on the disk and on a tmpfs.
TEST_F(ConfigTest, ASaveKeepsTheOwnerAccessListAndAttributesOfTheSessionFile) {
    // Owner, access list and attributes, as compared by FileRights, must be the same after a save
    // on an ordinary disk and on a tmpfs.
    for (const std::string& disk : {home.Path(), test::TmpfsFolder()}) {
        SCOPED_TRACE(disk);
        const TempDir folder(disk);
        const std::string session = folder.Write("s.zvs", "A.B=1\r\n");
        test::GiveRights(session, 0640);
        const test::FileRights before = test::FileRights::Of(session);
        Open({session})->WriteString("A", "C", "2");
        EXPECT_EQ(TempDir::Read(session), "A.B=1\r\nA.C=2\r\n");
        EXPECT_EQ(test::FileRights::Of(session), before);
    }
}

// One way a session file can be unreadable or unwritable, with what the test expects of it.
struct SessionCase {
    const char* name;
    // Makes what the session path names and gives that path.
    std::function<std::string(const TempDir& home)> make;
    // Prepares the child that runs the program.
    std::function<void(const std::string& session)> restrict;
    // Why the log says the settings were not saved; empty when they were.
    std::string reason;
    // What the session path names afterwards.
    std::function<void(const std::string& session)> check;
};

// A session file that cannot be read, or not be written, stays as it is, and the log says why,
// once however many settings are written; the settings hold for the run.
TEST_F(ConfigTest, ASessionFileThatCannotBeReadIsNeverWrittenAndTheLogSaysWhy) {
    const std::string stored = "A.B=1\r\nX.Y=kept\r\n";
    // Mode 0755 lets another user pass through the home directory to reach the session file.
    std::filesystem::permissions(home.Path(), std::filesystem::perms(0755));
    const auto session = [&](const TempDir& h) { return h.Write("Sessions/Default.zvs", stored); };
    // Mode 0200 leaves the file write-only, so reading it depends on who runs the test.
    const auto writeOnly = [&](const TempDir& h) {
        const std::string path = session(h);
        std::filesystem::permissions(path, std::filesystem::perms(0200));
        return path;
    };
    const auto kept = [&](const std::string& path) { EXPECT_EQ(TempDir::Read(path), stored); };
    const std::vector<SessionCase> cases = {
        {"a write-only file, which root reads", writeOnly, [](const std::string&) {}, "",
         [&](const std::string& path) {
             EXPECT_EQ(TempDir::Read(path), stored + "A.C=2\r\nA.D=3\r\n");
         }},
        {"a write-only file of another user",
         [&](const TempDir& h) {
             const std::string path = writeOnly(h);
             for (const std::string& mine : {path, h.File("Sessions")})
                 EXPECT_EQ(::chown(mine.c_str(), test::Nobody, test::Nobody), 0);
             return path;
         },
         [](const std::string&) { test::BecomeUser(); }, "cannot read the file: Permission denied",
         kept},
        {"a folder in its place",
         [](const TempDir& h) {
             h.Write("Sessions/Default.zvs/inner", "mine");
             return h.File("Sessions/Default.zvs");
         },
         [](const std::string&) {}, "cannot read the file: Is a directory",
         [](const std::string& path) {
             EXPECT_EQ(TempDir::Names(path), std::vector<std::string>{"inner"});
         }},
        {"a file whose reading fails with an input/output error",
         [](const TempDir& h) {
             // Memory from address 0 on, which no process maps.
             std::filesystem::create_directories(h.File("Sessions"));
             // Reading /proc/self/mem from offset 0 reads from address 0, which is not mapped, and
             // fails with an input/output error.
             std::filesystem::create_symlink("/proc/self/mem", h.File("Sessions/Default.zvs"));
             return h.File("Sessions/Default.zvs");
         },
         [](const std::string&) {}, "cannot read the file: Input/output error",
         [](const std::string& path) { EXPECT_TRUE(std::filesystem::is_symlink(path)); }},
        {"a file on a read-only file system", session,
         [](const std::string& path) {
             // Exit status 3 ends the child when the folder cannot be mounted read-only.
             if (!test::MountReadOnly(std::filesystem::path(path).parent_path().string()))
                 ::_exit(3);
         },
         "cannot create the file: Read-only file system", kept},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseHome;
        std::filesystem::permissions(caseHome.Path(), std::filesystem::perms(0755));
        const std::string path = c.make(caseHome);
        // The restricting step runs inside the lambda given to test::InChild, and the text that
        // lambda returns is compared below.
        const std::string said = test::InChild([&] {
            c.restrict(path);
            std::string held;
            std::vector<std::string> unsaved;
            {
                TZUVConfig config(TProgramContext{caseHome.File("Zuv"), "tester", {path}});
                // Made after the store, as in the program, it hears of the store's first save
                // at the next.
                config.WriteString("A", "C", "2");
                const ScopedLog log;
                // The store's first failed save happened before this log was made; the checks
                // expect its one report to appear here, not a line per write.
                config.WriteString("A", "D", "3");
                // Another line in between keeps the log from folding a repeated report into a
                // count, so a single report proves the store reported only once.
                AddLogLine("Another line", LogSevere);
                config.WriteString("A", "D", "3");
                // The settings hold for the run even when nothing was saved: "2" and "3" give
                // "23".
                held = config.ReadString("A", "C") + config.ReadString("A", "D");
                unsaved = log.Unsaved();
            }
            for (const std::string& line : unsaved)
                held += "\n" + line;
            return held;
        });
        // An empty reason means the settings were saved and no report is expected; otherwise one
        // line naming the path and reason.
        const std::string expected =
            c.reason.empty() ? "" : "\nTZUVConfig: Settings not saved: " + path + ": " + c.reason;
        EXPECT_EQ(said, "23" + expected);
        c.check(path);
    }
}

// A name that ends in "/" names no file: the log names the whole path and says so, once until
// a save succeeds.
TEST_F(ConfigTest, ASaveToANameEndingInASlashIsRefusedNamingThePath) {
    WriteSession("A.B=1\r\n");
    std::filesystem::create_directories(home.File("folder"));
    auto config = Open();
    const ScopedLog log;
    std::vector<std::string> expected;
    const auto refused = [&](const std::string& name) {
        return "TZUVConfig: Settings not saved: " + home.File(name) +
               ": cannot create the file: a file name cannot end in \"/\"";
    };
    // Each refused name is saved twice but reported once; a path ending in "/" never creates a
    // file, and the missing "new" folder is not made.
    for (const std::string name : {"Sessions/", "folder//", "new/", "Sessions/Default.zvs/"}) {
        EXPECT_TRUE(config->SaveSession(home.File(name)));
        EXPECT_TRUE(config->SaveSession(home.File(name)));
        expected.push_back(refused(name));
    }
    // A successful save to the real file ends the silence, so a later refusal of the same name is
    // reported again.
    config->WriteString("A", "B", "2");
    // Else the log would fold the same line into a count of repeats.
    AddLogLine("Another line", LogSevere);
    EXPECT_TRUE(config->SaveSession(home.File("Sessions/Default.zvs/")));
    expected.push_back(refused("Sessions/Default.zvs/"));
    EXPECT_EQ(log.Unsaved(), expected);
    // Only the folders the test made remain, so no refused save created anything.
    EXPECT_EQ(TempDir::Names(home.Path()), (std::vector<std::string>{"Sessions", "folder"}));
    EXPECT_EQ(TempDir::Names(home.File("Sessions")), std::vector<std::string>{"Default.zvs"});
    EXPECT_TRUE(TempDir::Names(home.File("folder")).empty());
    EXPECT_EQ(SessionText(), "A.B=2\r\n");
}

TEST_F(ConfigTest, OddBytesKeepEveryWellFormedLine) {
    const std::string longValue(1 << 20, 'v');
    // The length 10 keeps the NUL byte. The contents mix a 1 MiB value, a lone CR line end, a
    // trailing backslash, bytes above 0x7F, a blank line, a line without '=', and a last line with
    // no ending.
    WriteSession(std::string("A.Nul=x\0y\r", 10) + "A.Long=" + longValue +
                 "\rA.Lone=back\\slash\\\nA.High=\xE4\xFF\x80\r\n\r\nno equals sign\nA.Last=end");
    auto config = Open();
    EXPECT_EQ(config->ReadString("A", "Nul"), std::string("x\0y", 3));
    EXPECT_EQ(config->ReadString("A", "Long"), longValue);
    EXPECT_EQ(config->ReadString("A", "Lone"), "back\\slash\\");
    EXPECT_EQ(config->ReadString("a", "HIGH"), "\xE4\xFF\x80");
    EXPECT_EQ(config->ReadString("A", "Last"), "end");
    config.reset();
    // After the store is destroyed the file is written back with every line kept and every line
    // end made CR LF.
    EXPECT_EQ(SessionText(), std::string("A.Nul=x\0y\r\n", 11) + "A.Long=" + longValue +
                                 "\r\nA.Lone=back\\slash\\\r\nA.High=\xE4\xFF\x80\r\n\r\n"
                                 "no equals sign\r\nA.Last=end\r\n");
}

// Bytes 0xC4 and 0xE4 compare as one letter in upper and lower case, as A and a do, so
// "\xE4NDERUNG" finds the "\xC4nderung" section.
TEST_F(ConfigTest, EightBitNamesFoldLikeTheAnsiCodePage) {
    WriteSession("\xC4nderung.K=1\n");
    EXPECT_EQ(Open()->ReadString("\xE4NDERUNG", "k"), "1");
}

class PropertiesLibraryTest : public ConfigTest {
protected:
    // Copies the named fixture to home/DevelDLL/Sindrel.dll; ZUV_FIXTURE_DIR is joined to the
    // fixture name with no separator added.
    std::string Install(const std::string& fixture) {
        const std::string path = home.File("DevelDLL/Sindrel.dll");
        std::filesystem::create_directories(home.File("DevelDLL"));
        std::filesystem::copy_file(std::string(ZUV_FIXTURE_DIR) + fixture, path);
        return path;
    }
};

TEST_F(PropertiesLibraryTest, ToldOfReadsAndWritesOutsidePlacementAndSubsectionReads) {
    // Holding the library keeps its record beyond the store's lifetime.
    platform::DynamicLibrary library(Install("Sindrel.dll"));
    ASSERT_TRUE(library.IsLoaded());
    // sindrel_calls returns the library's record of what the store reported to it.
    const auto calls = library.Function<const char* (*)()>("sindrel_calls");
    ASSERT_NE(calls, nullptr);
    WriteSession("G.S.K=1\n");
    auto config = Open();
    config->ReadString("A", "B");
    config->WriteInt("A", "C", 1);
    config->ReadString("A", "");
    config->ReadGroupString("G", "S", "K");
    config->WriteHiddenBool("H", "K", true);
    config->SaveFormPlacement({"Form", 1, 2, 3, 4, true});
    TFormPlacement form{"Form", 0, 0, 10, 10, true};
    config->RestoreFormPlacement(form, {800, 600});
    config->GetSubsection("G", "S");
    config.reset();
    // Two-part names are reported with "-" as the group and hidden settings with "Hidden". A name
    // with an empty part and both placement calls are not reported, while reading subsection G.S
    // reports its key K again.
    EXPECT_STREQ(calls(), "-|A|B\n-|A|C\nG|S|K\nHidden|H|K\nG|S|K\n");
}

// A library without the entry point is ignored, and the store still writes and reads as usual.
TEST_F(PropertiesLibraryTest, LibraryWithoutTheEntryPointIsLeftAlone) {
    Install("Probe.dll");
    auto config = Open();
    config->WriteString("A", "B", "1");
    EXPECT_EQ(config->ReadString("A", "B"), "1");
}

} // namespace

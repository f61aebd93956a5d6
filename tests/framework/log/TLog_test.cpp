/*
 * Checks TLog's line format, repeat folding, the 150-line limits, log-file writing and the level
 * kept in the session store. ListDisplay records each appended line and counts update brackets, so
 * a deletion outside BeginUpdate/EndUpdate fails the test. LogTest hands each log a clock
 * returning the fixture's now, 42:07 unless a test changes it, and clears ZUVConfig and DebugMode
 * around each test. LogLevelTest adds a temporary home whose session file becomes the global
 * config before a log is made, since the log reads its stored level when built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/globals/Globals.h"
#include "framework/log/TLog.h"
#include "framework/settings/TZUVConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

using namespace zuv;
using zuv::test::TempDir;

namespace {

class ListDisplay : public TLogDisplay {
public:
    int Count() const override { return static_cast<int>(lines.size()); }
    std::string Line(int index) const override { return lines.at(index); }
    void BeginUpdate() override { ++depth; }
    void EndUpdate() override { --depth; }
    void DeleteFirst() override {
        // The depth must be exactly one here, so a deletion outside a bracket or inside nested
        // brackets fails.
        EXPECT_EQ(depth, 1) << "deleted outside an update bracket";
        lines.erase(lines.begin());
    }
    void Append(const std::string& line) override { lines.push_back(line); }

    std::vector<std::string> lines;
    int depth = 0;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZUVConfig = nullptr;
        DebugMode = false;
        now.tm_min = 42;
        now.tm_sec = 7;
    }
    void TearDown() override {
        DebugMode = false;
        ZUVConfig = nullptr;
    }
    std::unique_ptr<TLog> MakeLog() {
        // The clock copies now on every call, so changing now between Add calls gives later lines
        // the new time; the log must not outlive the fixture it captures.
        return std::make_unique<TLog>([this] { return now; });
    }
    // The texts of the displayed lines, without time and tag.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const std::string& line : display.lines)
            texts.push_back(line.substr(line.find("): ") + 3));
        return texts;
    }

    std::tm now{};
    ListDisplay display;
};

// Outside debug mode the tag is the running line number; in debug mode it names levels 0 to 2, and
// a level without a name, such as -3, shows as its number.
TEST_F(LogTest, LineShowsMinutesSecondsAndLineNumberOrLevelName) {
    auto log = MakeLog();
    log->SetDisplay(&display);
    log->Add("Logging Level = General", 0);
    now.tm_min = 3;
    now.tm_sec = 59;
    log->Add("second", 2);
    DebugMode = true;
    const std::vector<std::pair<int, std::string>> levels = {
        {0, "Severe"}, {1, "Warning"}, {2, "General"}, {-3, "-3"}};
    for (const auto& [level, name] : levels)
        log->Add("at " + std::to_string(level), level);
    EXPECT_EQ(display.lines,
              (std::vector<std::string>{"42:07 (1): Logging Level = General", "03:59 (2): second",
                                        "03:59 (Severe): at 0", "03:59 (Warning): at 1",
                                        "03:59 (General): at 2", "03:59 (-3): at -3"}));
}

TEST_F(LogTest, DebugModeNamesVerboseLines) {
    auto log = MakeLog();
    log->SetLevel(4);
    log->SetDisplay(&display);
    DebugMode = true;
    log->Add("detail", 3);
    ASSERT_EQ(display.lines.size(), 2u);
    EXPECT_EQ(display.lines[1], "42:07 (Verbose): detail");
}

TEST_F(LogTest, RepeatsFoldIntoOneNotice) {
    struct Case {
        std::vector<std::pair<std::string, int>> messages;
        std::vector<std::string> shown;
    };
    // Three A's then B give A, "Repeated 2 times." and B; three A's with nothing after leave only
    // A, since the count is written when a different line arrives; B at level 3 is filtered and
    // does not break A's run; the comparison is case-sensitive.
    const std::vector<Case> cases = {
        {{{"A", 2}, {"A", 2}, {"B", 2}}, {"A", "Last Message Repeated 1 time.", "B"}},
        {{{"A", 2}, {"A", 2}, {"A", 2}, {"B", 2}}, {"A", "Last Message Repeated 2 times.", "B"}},
        {{{"A", 2}, {"A", 2}, {"A", 2}}, {"A"}},
        {{{"A", 2}, {"B", 3}, {"A", 2}, {"C", 1}}, {"A", "Last Message Repeated 1 time.", "C"}},
        {{{"A", 2}, {"B", 2}, {"A", 2}}, {"A", "B", "A"}},
        {{{"a", 2}, {"A", 2}}, {"a", "A"}},
    };
    for (const Case& c : cases) {
        display.lines.clear();
        auto log = MakeLog();
        log->SetDisplay(&display);
        for (const auto& [text, level] : c.messages)
            log->Add(text, level);
        EXPECT_EQ(Texts(), c.shown) << c.messages.size() << " messages";
    }
}

TEST_F(LogTest, NoticeTakesTheNextNumberAndTheNewMessagesLevel) {
    auto log = MakeLog();
    log->SetDisplay(&display);
    log->Add("A", 2);
    log->Add("A", 2);
    log->Add("B", 1);
    ASSERT_EQ(display.lines.size(), 3u);
    // The notice takes line number 2 for itself, so B becomes 3.
    EXPECT_EQ(display.lines[1], "42:07 (2): Last Message Repeated 1 time.");
    EXPECT_EQ(display.lines[2], "42:07 (3): B");
    DebugMode = true;
    // B at level 0 after B at level 1 still folds as a repeat; the notice is shown at C's level,
    // Severe.
    log->Add("B", 0);
    log->Add("C", 0);
    ASSERT_EQ(display.lines.size(), 5u);
    EXPECT_EQ(display.lines[3], "42:07 (Severe): Last Message Repeated 1 time.");
}

TEST_F(LogTest, DisplayKeepsTheLast150Lines) {
    auto log = MakeLog();
    log->SetDisplay(&display);
    for (int i = 1; i <= 151; ++i)
        log->Add("line " + std::to_string(i), 0);
    ASSERT_EQ(display.lines.size(), 150u);
    EXPECT_EQ(display.lines.front(), "42:07 (2): line 2");
    EXPECT_EQ(display.lines.back(), "42:07 (151): line 151");
    EXPECT_EQ(display.depth, 0);
}

TEST_F(LogTest, BacklogKeepsTheLast150LinesUntilADisplayComes) {
    auto log = MakeLog();
    for (int i = 1; i <= 160; ++i)
        log->Add("line " + std::to_string(i), 0);
    log->SetDisplay(&display);
    ASSERT_EQ(display.lines.size(), 150u);
    // Without a display the log still kept the last 150 lines, 11 to 160, and numbering goes on at
    // 161.
    EXPECT_EQ(display.lines.front(), "42:07 (11): line 11");
    log->Add("after", 0);
    EXPECT_EQ(display.lines.back(), "42:07 (161): after");
}

TEST_F(LogTest, LogFileStartsWithTheDisplayedLines) {
    TempDir dir;
    auto log = MakeLog();
    log->SetDisplay(&display);
    for (int i = 1; i <= 151; ++i)
        log->Add("line " + std::to_string(i), 0);
    log->SetLogFile(dir.File("zuv.log"));
    EXPECT_EQ(log->LogFileName(), dir.File("zuv.log"));
    log->Add("\xE4\xF6 8-bit", 0);
    // An empty name closes the file; the next line reaches only the display, and LogFileName
    // becomes empty.
    log->SetLogFile("");
    log->Add("not in the file", 0);
    // The file begins with the 150 lines held when it was opened, 2 to 151, each ending in CR LF,
    // and bytes above 0x7F are written unchanged.
    std::string expected;
    for (int i = 2; i <= 151; ++i)
        expected += "42:07 (" + std::to_string(i) + "): line " + std::to_string(i) + "\r\n";
    expected += "42:07 (152): \xE4\xF6 8-bit\r\n";
    EXPECT_EQ(TempDir::Read(dir.File("zuv.log")), expected);
    EXPECT_EQ(log->LogFileName(), "");
}

TEST_F(LogTest, LogFileIsTruncatedWhenOpened) {
    TempDir dir;
    const std::string path = dir.Write("zuv.log", "old contents\r\n");
    auto log = MakeLog();
    log->SetLogFile(path);
    log->Add("new", 0);
    EXPECT_EQ(TempDir::Read(path), "42:07 (1): new\r\n");
}

TEST_F(LogTest, UncreatableLogFileIsReportedAndLoggingGoesOn) {
    zuv::test::ScriptedMessageBoxes boxes;
    auto log = MakeLog();
    log->SetDisplay(&display);
    // The failure raises one warning box and leaves the name empty; lines still reach the display.
    log->SetLogFile("/nonexistent/dir/zuv.log");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Unable to Open/Create file /nonexistent/dir/zuv.log. Log "
                                     "messages will not be saved to disk.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error opening log file");
    EXPECT_EQ(boxes.Boxes()[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(boxes.Boxes()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(log->LogFileName(), "");
    log->Add("still shown", 0);
    EXPECT_EQ(display.lines.size(), 1u);
}

TEST_F(LogTest, HeaderCarriesTheLongDateAndTheYear) {
    // tm_year counts from 1900 and tm_mon from zero; these fields, not the minutes and seconds,
    // feed the long date in the header.
    now.tm_year = 2026 - 1900;
    now.tm_mon = 11;
    now.tm_mday = 8;
    now.tm_wday = 2;
    auto log = MakeLog();
    log->SetLevel(0);
    log->SetDisplay(&display);
    EXPECT_TRUE(log->WriteHeader());
    ASSERT_EQ(display.lines.size(), 3u);
    EXPECT_EQ(display.lines[1], "42:07 (2): Log Started - Tuesday, December 08, 2026");
    EXPECT_NE(display.lines[2].find("2026"), std::string::npos);
}

class LogLevelTest : public LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        std::filesystem::create_directories(home.File("Sessions"));
    }
    void OpenStore(const std::string& session) {
        home.Write("Sessions/Default.zvs", session);
        // The session file is written before the config is built and installed as ZUVConfig, so a
        // log made afterwards reads Log.Level from it.
        config = std::make_unique<TZUVConfig>(TProgramContext{home.File("Zuv"), "", {}});
        ZUVConfig = config.get();
    }

    TempDir home;
    std::unique_ptr<TZUVConfig> config;
};

TEST_F(LogLevelTest, StoredLevelAppliesFromTheFirstLine) {
    struct Case {
        std::string stored;
        int level;
        std::vector<std::string> shown;
        std::string savedLevel;
    };
    // Only a level the log accepts, such as 3, is applied and announced; 7 and -1 are refused but
    // left stored as written, while unreadable text like "x" is replaced by the default 2, which
    // is announced and saved.
    const std::vector<Case> cases = {
        {"", 2, {}, ""},
        {"Log.Level=3\r\n", 3, {"Logging Level = Verbose"}, "3"},
        {"Log.Level=7\r\n", 2, {}, "7"},
        {"Log.Level=-1\r\n", 2, {}, "-1"},
        {"Log.Level=x\r\n", 2, {"Logging Level = General"}, "2"},
        // The level is a signed byte: 259 is 3, 255 is -1.
        {"Log.Level=259\r\n", 3, {"Logging Level = Verbose"}, "3"},
        {"Log.Level=255\r\n", 2, {}, "255"},
    };
    for (const Case& c : cases) {
        OpenStore(c.stored);
        display.lines.clear();
        auto log = MakeLog();
        log->SetDisplay(&display);
        EXPECT_EQ(log->Level(), c.level) << c.stored;
        EXPECT_EQ(Texts(), c.shown) << c.stored;
        EXPECT_EQ(config->ReadString("Log", "Level"), c.savedLevel) << c.stored;
    }
}

TEST_F(LogLevelTest, SetLevelStoresLogsAndSavesOnlyValidLevels) {
    OpenStore("");
    auto log = MakeLog();
    log->SetDisplay(&display);
    log->SetLevel(4);
    log->SetLevel(5);
    log->SetLevel(-1);
    // The invalid 5 and -1 change nothing and log nothing; repeating 4 logs its line again, which
    // folds into the repeat notice, and only the last valid level, 1, ends in the file.
    log->SetLevel(4);
    log->SetLevel(1);
    EXPECT_EQ(log->Level(), 1);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Logging Level = Debug", "Last Message Repeated 1 time.",
                                        "Logging Level = Warning"}));
    EXPECT_EQ(TempDir::Read(home.File("Sessions/Default.zvs")), "Log.Level=1\r\n");
    log->Add("filtered", 2);
    EXPECT_EQ(display.lines.size(), 3u);
}

} // namespace

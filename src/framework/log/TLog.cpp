/*
 * Keeps the program's log. Add drops lines above the current level and folds repeats of the last
 * line into one count line; WriteLine stamps each line with minutes and seconds plus a level name
 * in debug mode or a running number otherwise, then writes it to the open log file and to the
 * display, or to a backlog while no display exists. The display and the backlog each hold at most
 * MaxLines lines. The level is read from the configuration store at construction and written back
 * whenever SetLevel changes it.
 */
#include "framework/log/TLog.h"

#include <cstdio>

#include "framework/globals/Globals.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/NumberText.h"
#include "platform/MessageBox.h"

namespace zuv {

namespace {

const char* const LevelNames[] = {"Severe", "Warning", "General", "Verbose", "Debug"};
const char* const DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char* const MonthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

bool IsLevel(int32_t level) {
    return level >= LogSevere && level <= LogDebug;
}

// "dddd, mmmm dd, yyyy"
std::string LongDate(const std::tm& time) {
    char text[64];
    // The modulo keeps the array indices in range even for an out-of-range tm.
    std::snprintf(text, sizeof text, "%s, %s %02d, %04d", DayNames[time.tm_wday % 7],
                  MonthNames[time.tm_mon % 12], time.tm_mday, time.tm_year + 1900);
    return text;
}

// "nn:ss"
std::string MinutesSeconds(const std::tm& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", time.tm_min, time.tm_sec);
    return text;
}

} // namespace

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// A log is also made without a store, by tests and tools; it keeps the default level.
TLog::TLog(TLogClock clock) : clock_(std::move(clock)) {
    if (!ZUVConfig)
        return;
    const std::string stored =
        ZUVConfig->ReadString(setting::LogLevel.Section, setting::LogLevel.Key);
    if (!stored.empty())
        SetLevel(TextToInt(stored).value_or(LogGeneral));
}

std::string TLog::LevelName(int32_t level) {
    return IsLevel(level) ? LevelNames[level] : std::to_string(level);
}

void TLog::Add(const std::string& text, int32_t level) {
    if (level > level_)
        return;
    // "A", "A", "A", "B" writes A, counts two repeats, then writes "Last Message Repeated 2
    // times." at B's level, followed by B. Lines dropped by the level filter never touch the
    // count.
    if (text == lastMessage_) {
        ++repeatCount_;
        repeatPending_ = true;
        return;
    }
    if (repeatPending_) {
        WriteLine("Last Message Repeated " + std::to_string(repeatCount_) + " time" +
                      (repeatCount_ == 1 ? "" : "s") + ".",
                  level);
    }
    WriteLine(text, level);
    repeatCount_ = 0;
    repeatPending_ = false;
    lastMessage_ = text;
}

void TLog::WriteLine(const std::string& text, int32_t level) {
    // lineNumber_ counts every written line, the repeat summaries included.
    const std::string tag = DebugMode ? LevelName(level) : std::to_string(lineNumber_);
    const std::string line = MinutesSeconds(clock_()) + " (" + tag + "): " + text;
    if (logFile_.is_open())
        logFile_ << line << "\r\n" << std::flush;
    if (display_)
        AppendToDisplay(line);
    else
        AppendToBacklog(line);
    ++lineNumber_;
}

void TLog::AppendToDisplay(const std::string& line) {
    display_->BeginUpdate();
    // Trimmed to below MaxLines before the append, so the display ends with at most MaxLines
    // lines.
    while (display_->Count() >= MaxLines)
        display_->DeleteFirst();
    display_->EndUpdate();
    display_->Append(line);
}

void TLog::AppendToBacklog(const std::string& line) {
    while (backlog_.size() >= MaxLines)
        backlog_.pop_front();
    backlog_.push_back(line);
}

void TLog::SetLevel(int32_t value) {
    // The level is a signed byte: only the low 8 bits of the value count.
    const int8_t level = static_cast<int8_t>(static_cast<uint8_t>(value));
    if (!IsLevel(level))
        return;
    level_ = level;
    // LogSevere is the lowest valid level and level_ is never below it, so this announcement
    // always passes the filter.
    Add("Logging Level = " + LevelName(level), LogSevere);
    // Kept only where a store exists; a log without one sets its level all the same.
    if (ZUVConfig)
        ZUVConfig->WriteString(setting::LogLevel.Section, setting::LogLevel.Key,
                               std::to_string(level));
}

void TLog::SetDisplay(TLogDisplay* display) {
    display_ = display;
    if (!display_)
        return;
    for (const std::string& line : backlog_)
        display_->Append(line);
}

void TLog::SetLogFile(const std::string& fileName) {
    // The previous file is closed first, so an empty name, or a name that fails to open, leaves
    // logging to disk off.
    logFile_.close();
    logFileName_.clear();
    if (fileName.empty())
        return;
    std::ofstream file;
    try {
        file.open(fileName, std::ios::out | std::ios::binary | std::ios::trunc);
    } catch (const std::exception&) {
        // Reported below like a stream that did not open.
    }
    if (!file.is_open()) {
        platform::ShowMessageBox(
            "Unable to Open/Create file " + fileName + ". Log messages will not be saved to disk.",
            "Error opening log file", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    // Only the display's lines are copied into the new file; with no display the file starts
    // empty.
    if (display_) {
        for (int i = 0; i < display_->Count(); ++i)
            file << display_->Line(i) << "\r\n";
    }
    file.flush();
    logFile_ = std::move(file);
    logFileName_ = fileName;
}

bool TLog::WriteHeader() {
    const std::tm now = clock_();
    Add("Log Started - " + LongDate(now), LogSevere);
    Add("Zuv - Copyright (C) " + std::to_string(now.tm_year + 1900) + " " + GetOEMName(),
        LogSevere);
    return true;
}

void AddLogLine(const std::string& text, int32_t level) {
    // Without a global log the line is dropped.
    if (Log)
        Log->Add(text, level);
}

} // namespace zuv

#pragma once
// The program's one log: filters by level (LogSevere 0, the most important .. LogDebug 4), folds
// runs of one message into a repeat notice, stamps lines "nn:ss (tag): text", keeps the last 150
// lines in the display (or a backlog until one is attached) and optionally copies every line to a
// file.
#include <cstdint>
#include <ctime>
#include <deque>
#include <fstream>
#include <functional>
#include <string>

#include "framework/log/TLogDisplay.h"
#include "zuv/LogLevels.h"

namespace zuv {

// The local date and time; tests give their own.
using TLogClock = std::function<std::tm()>;
std::tm LocalTimeNow();

class TLog {
public:
    static constexpr int MaxLines = 150;

    // Takes its level from the setting Log.Level when the configuration store exists.
    explicit TLog(TLogClock clock = LocalTimeNow);
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    void Add(const std::string& text, int32_t level);
    // The value's low 8 bits, read as a signed level 0..4: stores it, logs it and saves it as
    // Log.Level; other levels are ignored.
    void SetLevel(int32_t value);
    int8_t Level() const { return level_; }
    // Attaches the display and copies the backlog into it; null detaches it.
    void SetDisplay(TLogDisplay* display);
    // Starts a new log file holding the displayed lines; an empty name stops logging to file.
    void SetLogFile(const std::string& fileName);
    const std::string& LogFileName() const { return logFileName_; }
    // "Log Started - " with the date, and the copyright line.
    bool WriteHeader();

    // The level's name, or its number where it has none.
    static std::string LevelName(int32_t level);

private:
    void WriteLine(const std::string& text, int32_t level);
    void AppendToDisplay(const std::string& line);
    void AppendToBacklog(const std::string& line);

    TLogClock clock_;
    int8_t level_ = LogGeneral;
    int32_t lineNumber_ = 1;
    std::ofstream logFile_;
    std::string logFileName_;
    TLogDisplay* display_ = nullptr;
    std::deque<std::string> backlog_;
    std::string lastMessage_;
    int32_t repeatCount_ = 0;
    bool repeatPending_ = false;
};

// Adds a line to the program's log when there is one; start-up and tests may run without.
void AddLogLine(const std::string& text, int32_t level);

} // namespace zuv

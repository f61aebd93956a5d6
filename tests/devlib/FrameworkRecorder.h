#pragma once
// A framework structure of version 5 whose callbacks record what a library logs and writes,
// and answer boolean reads from a table the test fills. One recorder is active at a time.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "zuv/FrameworkStruct.h"

namespace zuv::test {

class FrameworkRecorder {
public:
    FrameworkRecorder() { Active() = this; }
    ~FrameworkRecorder() { Active() = nullptr; }
    FrameworkRecorder(const FrameworkRecorder&) = delete;
    FrameworkRecorder& operator=(const FrameworkRecorder&) = delete;

    // A complete version-5 structure pointing at the recorder's callbacks.
    static FrameworkStruct Structure() {
        using enum FrameworkCallback;
        FrameworkStruct fs{};
        fs.version = 5;
        fs.size = FrameworkSize(5);
        Fill(fs, LogMessage, &OnLog);
        Fill(fs, SetSplits, &OnSetSplits);
        Fill(fs, PutGlobalBoolean, &OnPutBoolean);
        Fill(fs, GetGlobalBoolean, &OnGetBoolean);
        Fill(fs, PutGlobalGroupBoolean, &OnPutGroupBoolean);
        Fill(fs, GetGlobalGroupBoolean, &OnGetGroupBoolean);
        return fs;
    }

    bool Logged(const std::string& text, int level) const {
        for (const auto& line : logs)
            if (line.first == text && line.second == level)
                return true;
        return false;
    }
    bool LoggedAnything(const std::string& text) const {
        for (const auto& line : logs)
            if (line.first == text)
                return true;
        return false;
    }

    std::vector<std::pair<std::string, int>> logs;
    // Written settings by their dotted name, in order.
    std::vector<std::pair<std::string, bool>> writes;
    // Answers of the boolean reads, by dotted name; absent reads false.
    std::map<std::string, bool> settings;
    std::vector<std::pair<int, int>> splits;

private:
    template <class Fn> static void Fill(FrameworkStruct& fs, FrameworkCallback callback, Fn fn) {
        fs.slot[FrameworkSlotOf(fs.version, callback)] = reinterpret_cast<FrameworkSlotFn>(fn);
    }
    static FrameworkRecorder*& Active() {
        static FrameworkRecorder* active = nullptr;
        return active;
    }
    static std::string Name(std::initializer_list<const char*> parts) {
        std::string name;
        // Appended piece by piece: GCC 12 at -O3 misreads "." + std::string as an overlapping copy.
        for (const char* part : parts) {
            if (!name.empty())
                name += '.';
            name += part;
        }
        return name;
    }
    static bool Read(const std::string& name) {
        const auto found = Active()->settings.find(name);
        return found != Active()->settings.end() && found->second;
    }

    static void OnLog(const char* text, int32_t level) { Active()->logs.emplace_back(text, level); }
    static void OnSetSplits(int32_t sets, int32_t splits) {
        Active()->splits.emplace_back(sets, splits);
    }
    static void OnPutBoolean(const char* section, const char* key, int32_t value) {
        Active()->writes.emplace_back(Name({section, key}), IsTrue(value));
    }
    static int32_t OnGetBoolean(const char* section, const char* key) {
        return BoolResult(Read(Name({section, key})));
    }
    static void OnPutGroupBoolean(const char* group, const char* section, const char* key,
                                  int32_t value) {
        Active()->writes.emplace_back(Name({group, section, key}), IsTrue(value));
    }
    static int32_t OnGetGroupBoolean(const char* group, const char* section, const char* key) {
        return BoolResult(Read(Name({group, section, key})));
    }
};

} // namespace zuv::test

/*
 * Reads a null-terminated array of C strings from a plugin into a vector of at most limit entries.
 * A longer list is cut with a log line at level 1.
 */
#include "framework/PluginLists.h"

#include "framework/TLog.h"

namespace zuv {

namespace {
constexpr int32_t CutLogLevel = 1;
}

void LogListCut(const std::string& source, int limit, const char* what) {
    AddLogLine(source + " gave more than " + std::to_string(limit) + " " + what +
                   "; the rest are left out.",
               CutLogLevel);
}

std::vector<std::string> ReadPluginLines(const char* const* lines, int limit,
                                         const std::string& source, const char* what) {
    std::vector<std::string> texts;
    for (int i = 0; lines && lines[i]; ++i) {
        // This is tested only when another entry exists, so a list of exactly limit entries logs
        // nothing. A null array gives an empty vector.
        if (i == limit) {
            LogListCut(source, limit, what);
            break;
        }
        texts.emplace_back(lines[i]);
    }
    return texts;
}

} // namespace zuv

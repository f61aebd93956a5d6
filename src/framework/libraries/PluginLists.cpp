/*
 * Logs list cuts and refused texts, and reads a null-terminated array of plug-in texts under both
 * the count limit and the per-text bound, taking the list whole or not at all.
 */
#include "framework/libraries/PluginLists.h"

#include "framework/log/TLog.h"
#include "zuv/RecordField.h"

namespace zuv {

void LogListCut(const std::string& source, int limit, const char* what) {
    AddLogLine(source + " gave more than " + std::to_string(limit) + " " + what +
                   "; the rest are left out.",
               LogWarning);
}

std::optional<std::string> ReadPluginText(const char* text, const std::string& source,
                                          const char* what, const char* consequence) {
    std::optional<std::string> read = LibraryText(text);
    if (!read) {
        AddLogLine(source + " gave " + what + " without an end within " +
                       std::to_string(MaxLibraryTextBytes) + " bytes; " + consequence,
                   LogWarning);
    }
    return read;
}

std::optional<std::vector<std::string>>
ReadPluginLines(const char* const* lines, int limit, const std::string& source, const char* what) {
    std::vector<std::string> texts;
    for (int i = 0; lines && lines[i]; ++i) {
        // The limit is checked only when another non-null entry follows, so an array of exactly
        // limit entries is read whole with no log, while limit + 1 entries log the cut.
        if (i == limit) {
            LogListCut(source, limit, what);
            break;
        }
        std::optional<std::string> line =
            ReadPluginText(lines[i], source, what, "none of them are taken.");
        // One unreadable entry also throws away the texts already read.
        if (!line)
            return std::nullopt;
        texts.push_back(std::move(*line));
    }
    return texts;
}

} // namespace zuv

#pragma once
// Reading the lists and texts that plug-ins hand out: one entry per call until a null, an
// array that ends in a null, or a zero-terminated text. A faulty library whose list never ends
// must not hang the program, so every list is read up to a limit; an entry past it is left out
// and the cut is logged at level 1. A text without its terminator within the bound of
// MaxLibraryTextBytes is no text: it is refused and the refusal logged at level 1.
#include <optional>
#include <string>
#include <vector>

namespace zuv {

// Logs "<source> gave more than <limit> <what>; the rest are left out." at level 1.
void LogListCut(const std::string& source, int limit, const char* what);

// Calls next() until it gives null and hands each entry to take, at most `limit` of them.
// `source` names the reader and the library for the log ("TDevDLL: Velnor1.dll").
template <class Next, class Take>
void ReadPluginList(Next next, int limit, const std::string& source, const char* what, Take take) {
    for (int count = 0; auto* entry = next(); ++count) {
        if (count == limit) {
            LogListCut(source, limit, what);
            return;
        }
        take(*entry);
    }
}

// The text, or none when it has no terminator within the bound; then logs "<source> gave
// <what> without an end within 65536 bytes; <consequence>".
std::optional<std::string> ReadPluginText(const char* text, const std::string& source,
                                          const char* what, const char* consequence);

// The texts of a null-terminated array, at most `limit` of them; an empty list for a null
// array. No list at all when one of them has no terminator within the bound (logged as above).
std::optional<std::vector<std::string>>
ReadPluginLines(const char* const* lines, int limit, const std::string& source, const char* what);

} // namespace zuv

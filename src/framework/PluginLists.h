#pragma once
// Reading the lists that plug-ins hand out: one entry per call until a null, or an array that
// ends in a null. A faulty library whose list never ends must not hang the program, so every
// list is read up to a limit; an entry past it is left out and the cut is logged at level 1.
#include <string>
#include <vector>

namespace zuv {

// Logs "<source> gave more than <limit> <what>; the rest are left out." at level 1.
void LogListCut(const std::string& source, int limit, const char* what);

// Calls next() until it gives null and hands each entry to take, at most `limit` of them.
// `source` names the reader and the library for the log ("TDevDLL: Velnor1.dll").
template <class Entry, class Take>
void ReadPluginList(Entry* (*next)(), int limit, const std::string& source, const char* what,
                    Take take) {
    for (int count = 0; Entry* entry = next(); ++count) {
        if (count == limit) {
            LogListCut(source, limit, what);
            return;
        }
        take(*entry);
    }
}

// The texts of a null-terminated array, at most `limit` of them; none for a null array.
std::vector<std::string> ReadPluginLines(const char* const* lines, int limit,
                                         const std::string& source, const char* what);

} // namespace zuv

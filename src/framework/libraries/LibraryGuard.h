#pragma once
// Exceptions at the library boundaries. Nothing may unwind through a library's C frames: the
// callbacks the program hands to libraries run their body through Guarded, which logs a
// failure and gives a fallback. Calls into a library run through CallLibrary, which turns
// whatever the library throws (anything at all, not only standard exceptions) into EZuvError,
// so the program's own handlers see it with its text.
#include <string>

#include "framework/globals/EZuvError.h"

namespace zuv {

// The text of the exception being handled: its message, or a stand-in for one that is not a
// standard exception. Only inside a catch block.
std::string CurrentExceptionText();

// Logs "<where>: <reason>" at level 1 when the log exists; never throws.
void LogGuardFailure(const char* where, const std::string& reason) noexcept;

template <class Result, class Body>
Result Guarded(const char* where, Result fallback, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        try {
            LogGuardFailure(where, CurrentExceptionText());
        } catch (...) {
            // Out of memory for the text: nothing is left to tell it to.
        }
    }
    return fallback;
}

template <class Body> void Guarded(const char* where, Body body) noexcept {
    Guarded(where, 0, [&] {
        body();
        return 0;
    });
}

// `source` names the caller and the library, `entry` the entry point the body calls; the
// message reads "TDevDLL: x.dll, ReadDevice failed: <what was thrown>".
template <class Body>
auto CallLibrary(const std::string& source, const char* entry, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        throw EZuvError(source + ", " + entry + " failed: " + CurrentExceptionText());
    }
}

} // namespace zuv

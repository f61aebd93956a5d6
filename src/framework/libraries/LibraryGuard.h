#pragma once
// The program's side of the library boundary. Its callbacks and its calls into optional
// libraries whose answer it ignores run through the shared Guarded (zuv/Guard.h) with a report
// that logs the failure. Calls into a library whose answer the program needs run through
// CallLibrary, which turns whatever the library throws (anything at all, not only standard
// exceptions) into EZuvError, so the program's own handlers see it with its text.
#include <string>

#include "framework/globals/EZuvError.h"
#include "zuv/Guard.h"

namespace zuv {

// Logs "<where>: <reason>" at level 1 when the log exists; never throws.
void LogGuardFailure(const char* where, const std::string& reason) noexcept;

// The report for Guarded that logs the failure under the name of the callback or entry point.
inline auto LoggedAs(const char* where) {
    return [where](const std::string& reason) { LogGuardFailure(where, reason); };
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

#pragma once
// Nothing may unwind across the boundary between the program and a library: every exported
// entry point and every callback runs its body through Guarded. Whatever the body throws,
// anything at all, gives the fallback result instead, and the report, when one is given, is
// told the reason. The program's reports log through its log; a library's report may log
// through the framework structure's log callback or keep the reason as its error text, or the
// library leaves the report out.
#ifdef __cplusplus
#include <concepts>
#include <exception>
#include <new>
#include <string>
#include <type_traits>

#include "zuv/RecordField.h"

namespace zuv {

// The text of the exception being handled: its message, or a stand-in for one that is not a
// standard exception or whose message means nothing to a person. Only inside a catch block.
inline std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "memory ran out (the system would give the program no more)";
    } catch (const std::exception& error) {
        // A library's exception may carry a text of any length, or one without its end.
        const char* what = error.what();
        return what ? std::string(what, strnlen(what, MaxLibraryTextBytes)) : std::string();
    } catch (...) {
        return "an exception that carries no message";
    }
}

// A report hears the reason of what a guard caught.
template <class Report>
concept GuardReport = std::invocable<Report, const std::string&>;

// The report of a guard that tells nobody.
struct Unreported {
    void operator()(const std::string&) const noexcept {}
};

template <GuardReport Report, std::invocable Body>
std::invoke_result_t<Body> Guarded(Report report, std::invoke_result_t<Body> fallback,
                                   Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        try {
            report(CurrentExceptionText());
        } catch (...) {
            // Out of memory for the text: nothing is left to tell it to.
        }
    }
    return fallback;
}

template <GuardReport Report, std::invocable Body>
void Guarded(Report report, Body&& body) noexcept {
    Guarded(report, 0, [&] {
        body();
        return 0;
    });
}

template <std::invocable Body>
std::invoke_result_t<Body> Guarded(std::invoke_result_t<Body> fallback, Body&& body) noexcept {
    return Guarded(Unreported{}, fallback, body);
}

template <std::invocable Body> void Guarded(Body&& body) noexcept {
    Guarded(Unreported{}, body);
}

} // namespace zuv
#endif

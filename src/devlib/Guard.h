#pragma once
// Nothing may unwind across the library boundary: exported functions run their body through
// Guarded, which turns any exception into the failure result.
#include <utility>

namespace zuv::devlib {

template <class Result, class Body> Result Guarded(Result failure, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failure;
    }
}

template <class Body> void Guarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

} // namespace zuv::devlib

/*
 * Taps nest as a stack: each constructor makes itself current and remembers the tap it hid, which
 * its destructor restores, so only the innermost tap receives lines.
 */
#include "framework/libraries/TLibraryLogTap.h"

#include "zuv/LogLevels.h"

namespace zuv {

namespace {

TLibraryLogTap*& Current() {
    static TLibraryLogTap* current = nullptr;
    return current;
}

} // namespace

TLibraryLogTap::TLibraryLogTap() : outer_(Current()) {
    Current() = this;
}

TLibraryLogTap::~TLibraryLogTap() {
    Current() = outer_;
}

void TLibraryLogTap::Take(const std::string& text, int8_t level) {
    TLibraryLogTap* tap = Current();
    // A larger level is less severe; anything above LogWarning is ignored.
    if (!tap || level > LogWarning)
        return;
    if (tap->warnings_.size() < KeptLines)
        tap->warnings_.push_back(text);
    else
        ++tap->more_;
}

} // namespace zuv

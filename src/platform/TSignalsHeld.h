#pragma once
// Signals held back from the calling thread while the object lives, so that a write which would
// raise them fails with an error code instead: a file-size limit (SIGXFSZ) or a pipe nobody
// reads any more (SIGPIPE) would otherwise end the program.
#include <csignal>
#include <initializer_list>

namespace zuv::platform {

class TSignalsHeld {
public:
    explicit TSignalsHeld(std::initializer_list<int> signals);
    // Drops those of the signals that arrived meanwhile and were not held before, then lets
    // them through again.
    ~TSignalsHeld();
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t added_{};
    sigset_t previous_{};
};

} // namespace zuv::platform

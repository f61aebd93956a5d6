/*
 * Blocks the given signals for the thread, then discards the pending ones it added before
 * restoring the old mask.
 */
#include "platform/TSignalsHeld.h"

#include <ctime>
#include <pthread.h>

namespace zuv::platform {

TSignalsHeld::TSignalsHeld(std::initializer_list<int> signals) {
    sigset_t wanted;
    sigemptyset(&wanted);
    for (const int signal : signals)
        sigaddset(&wanted, signal);
    ::pthread_sigmask(SIG_BLOCK, &wanted, &previous_);
    // A signal the caller held already is the caller's to take.
    sigemptyset(&added_);
    for (const int signal : signals) {
        if (sigismember(&previous_, signal) == 0)
            sigaddset(&added_, signal);
    }
}

TSignalsHeld::~TSignalsHeld() {
    const timespec now{0, 0};
    if (sigisemptyset(&added_) == 0) {
        // With a zero timeout each call takes one pending signal or fails at once, ending the
        // loop.
        while (::sigtimedwait(&added_, nullptr, &now) > 0) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace zuv::platform

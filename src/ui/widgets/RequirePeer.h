#pragma once
// The collaborators a form cannot work without are checked when the form is made: a missing one
// is a fault in how the program was put together. It stops the start, named, in every build,
// rather than turning the command that needs it into a silent no-op later.
#include <stdexcept>
#include <string>

namespace zuv::ui {

template <class Peer> void RequirePeer(const Peer& peer, const char* form, const char* name) {
    if (!peer)
        throw std::logic_error(std::string(form) + " was made without its " + name + ".");
}

} // namespace zuv::ui

#pragma once
// The program's connection to the X server, the one under Qt's, and the replies it gets there.
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace zuv::ui {

// Qt's connection to the X server; null on a platform without one (Qt's offscreen one).
xcb_connection_t* XConnection();

// A reply of the X server, freed as xcb asks.
template <class Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> XReply<Reply> Owned(Reply* reply) {
    return {reply, &std::free};
}

} // namespace zuv::ui

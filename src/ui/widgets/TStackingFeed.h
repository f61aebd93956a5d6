#pragma once
// Feeds a stacking history from the X server, as the program's connection receives its events:
// every change of the stacking that the window manager announces (the root window's
// _NET_CLIENT_LIST_STACKING) and every key, button or touch press, each with the X server's time.
// Without an X server nothing comes.
#include <QAbstractNativeEventFilter>
#include <optional>
#include <xcb/xcb.h>

#include "ui/widgets/TStackingHistory.h"

namespace zuv::ui {

class TStackingFeed : public QAbstractNativeEventFilter {
public:
    explicit TStackingFeed(TStackingHistory& history);
    TStackingFeed(const TStackingFeed&) = delete;
    TStackingFeed& operator=(const TStackingFeed&) = delete;

    // The stacking now, asked of the X server; none without one, or with a window manager that
    // does not announce it.
    std::optional<TStackingHistory::TStacking> Now() const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void NoteGeneric(const xcb_generic_event_t& event);

    TStackingHistory& history_;
    xcb_connection_t* x_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t stackingAtom_ = 0;
    // The X input extension's events: the program's pointer presses come as those.
    uint8_t inputOpcode_ = 0;
};

} // namespace zuv::ui

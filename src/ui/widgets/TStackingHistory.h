#pragma once
// How the window manager stacked the screen's windows at each moment lately. The X server stamps
// every change of the stacking that the window manager announces (the root window's
// _NET_CLIENT_LIST_STACKING) and every key and button press with its own clock, so a press can
// be judged against the screen the person saw when pressing, before the window manager raised
// the window pressed in. Nothing is known without an X server, or with a window manager that does
// not announce its stacking.
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace zuv::ui {

class TStackingHistory : public QAbstractNativeEventFilter {
public:
    // The client windows, bottom first.
    using TStacking = std::vector<uint32_t>;

    TStackingHistory();
    TStackingHistory(const TStackingHistory&) = delete;
    TStackingHistory& operator=(const TStackingHistory&) = delete;

    // The stacking that held just before the X server's time: a change stamped with that very
    // time counts as one the press brought about.
    std::optional<TStacking> Before(xcb_timestamp_t time) const;
    // The stacking now, asked of the X server.
    std::optional<TStacking> Now() const;
    // Whether a key or button press of the X server's came in lately with that time.
    bool Pressed(xcb_timestamp_t time) const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    struct TRecord {
        xcb_timestamp_t Time = 0;
        // The stacking read at start, before any press this history knows of.
        bool First = false;
        std::optional<TStacking> Stacking;
    };

    void NotePress(xcb_timestamp_t time);
    void NoteGeneric(const xcb_generic_event_t& event);

    xcb_connection_t* x_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t stackingAtom_ = 0;
    // The X input extension's events (the program's pointer presses come as those).
    uint8_t inputOpcode_ = 0;
    std::deque<TRecord> records_;
    std::deque<xcb_timestamp_t> presses_;
};

} // namespace zuv::ui

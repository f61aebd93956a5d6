#pragma once
// How the window manager stacked the screen's windows at each moment lately, by the X server's
// clock, and the times of the presses of keys and buttons the X server reported. The X server
// stamps both, so a press can be judged against the screen the person saw when pressing, before
// the window manager raised the window pressed in. TStackingFeed fills it.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace zuv::ui {

class TStackingHistory {
public:
    // The client windows, bottom first.
    using TStacking = std::vector<uint32_t>;

    // The stacking as it stood before every press the history will be asked about; none when it
    // could not be read.
    void Began(std::optional<TStacking> stacking);
    // The stacking changed at the X server's time; none when it could not be read.
    void Changed(uint32_t time, std::optional<TStacking> stacking);
    void Pressed(uint32_t time);

    // Whether a press with that time was reported lately.
    bool WasPressed(uint32_t time) const;
    // The stacking that held just before the time: a change stamped with that very time counts
    // as one the press brought about. None when not known.
    std::optional<TStacking> Before(uint32_t time) const;

private:
    struct TRecord {
        uint32_t Time = 0;
        bool First = false;
        std::optional<TStacking> Stacking;
    };

    std::deque<TRecord> records_;
    std::deque<uint32_t> presses_;
};

} // namespace zuv::ui

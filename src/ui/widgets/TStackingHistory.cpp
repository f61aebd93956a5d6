#include "ui/widgets/TStackingHistory.h"

#include <algorithm>

namespace zuv::ui {

namespace {

// Enough for the changes that one press of a person's brings about.
constexpr size_t KeptRecords = 16;
constexpr size_t KeptPresses = 16;

// Whether the X server's time a lies before b; its clock wraps after about 49 days.
bool Earlier(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) < 0;
}

template <class T> void KeepLast(std::deque<T>& kept, T item, size_t most) {
    kept.push_back(std::move(item));
    if (kept.size() > most)
        kept.pop_front();
}

} // namespace

void TStackingHistory::Began(std::optional<TStacking> stacking) {
    KeepLast(records_, {0, true, std::move(stacking)}, KeptRecords);
}

void TStackingHistory::Changed(uint32_t time, std::optional<TStacking> stacking) {
    KeepLast(records_, {time, false, std::move(stacking)}, KeptRecords);
}

void TStackingHistory::Pressed(uint32_t time) {
    KeepLast(presses_, time, KeptPresses);
}

bool TStackingHistory::WasPressed(uint32_t time) const {
    return std::find(presses_.begin(), presses_.end(), time) != presses_.end();
}

std::optional<TStackingHistory::TStacking> TStackingHistory::Before(uint32_t time) const {
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        if (record->First || Earlier(record->Time, time))
            return record->Stacking;
    }
    return std::nullopt;
}

} // namespace zuv::ui

#pragma once
// The hourglass for the lifetime of the object: a file or device operation is one synchronous
// call, and the previous cursor comes back however it ends.
namespace zuv::ui {

class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace zuv::ui

#pragma once
// Something that shows the status stack's top entry: the main window's status bar, the splash
// screen. The stack does not own its listeners.
#include <cstdint>
#include <string>

namespace zuv {

class TStatusListener {
public:
    virtual void StatusChanged(int32_t imageIndex, const std::string& text,
                               const void* callerId) = 0;

protected:
    ~TStatusListener() = default;
};

} // namespace zuv

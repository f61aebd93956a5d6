#pragma once
// The lines the log shows: the main window's log pane, or a plain list in tests. The log does
// not own it.
#include <string>

namespace zuv {

class TLogDisplay {
public:
    virtual ~TLogDisplay() = default;
    virtual int Count() const = 0;
    virtual std::string Line(int index) const = 0;
    // Brackets a batch of changes so the display redraws once.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void DeleteFirst() = 0;
    virtual void Append(const std::string& line) = 0;
};

} // namespace zuv

/*
 * Keeps the status stack. Push splits an optional image index off the text and appends the entry;
 * Pop cuts the stack back to the caller's latest entry. Each of them then calls Notify, which
 * hands the top entry to every registered listener. The constructor's "Idle" entry uses the
 * stack's own address as caller identity, so the destructor's Pop clears the whole stack and, with
 * nothing left on top, tells no one.
 */
#include "framework/log/TStatusStack.h"

#include <algorithm>
#include <charconv>

#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "platform/MessageBox.h"

namespace zuv {

namespace {

constexpr std::string_view ImageMark = "##";
// The mark counts only when it starts at one of the first nine characters.
constexpr size_t ImageMarkLimit = 9;

// Only a text made wholly of digits counts: "12" gives 12, while "", "1a" or a number too large
// for 32 bits give 0.
int32_t ParseImageIndex(std::string_view digits) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

// The mark is stripped even when the part before it is no number: "3##Reading" gives image 3 and
// "Reading", "ab##x" gives image 0 and "x", and "0123456789##x" keeps its whole text with image 0.
TStatusItem MakeItem(const std::string& text, const void* callerId) {
    const size_t mark = text.find(ImageMark);
    if (mark == std::string::npos || mark >= ImageMarkLimit)
        return {0, text, callerId};
    return {ParseImageIndex(std::string_view(text).substr(0, mark)),
            text.substr(mark + ImageMark.size()), callerId};
}

} // namespace

TStatusStack::TStatusStack() {
    Push("Idle", this);
}

TStatusStack::~TStatusStack() {
    Guarded(LoggedAs("TStatusStack"), [this] { Pop(this); });
}

void TStatusStack::Push(const std::string& text, const void* callerId) {
    // A null identity could never be popped, so the entry is refused; only debug mode says so.
    if (!callerId) {
        if (DebugMode)
            platform::ShowMessageBox("Status Stack called with NULL CallerID argument!", "Error",
                                     platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    items_.push_back(MakeItem(text, callerId));
    Notify();
}

void TStatusStack::Pop(const void* callerId) {
    const auto found = std::find_if(items_.rbegin(), items_.rend(), [callerId](const auto& item) {
        return item.callerId == callerId;
    });
    if (found != items_.rend())
        items_.erase(std::prev(found.base()), items_.end());
    Notify();
}

const TStatusItem* TStatusStack::Top() const {
    return items_.empty() ? nullptr : &items_.back();
}

void TStatusStack::Notify() {
    if (items_.empty())
        return;
    // Works on copies, so a listener may push, pop, add or remove listeners while it is told;
    // one removed meanwhile is not called.
    const TStatusItem top = items_.back();
    const std::vector<TStatusListener*> listeners = listeners_;
    for (TStatusListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->StatusChanged(top.imageIndex, top.text, top.callerId);
    }
}

void TStatusStack::AddListener(TStatusListener* listener) {
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return;
    listeners_.push_back(listener);
    if (const TStatusItem* top = Top())
        listener->StatusChanged(top->imageIndex, top->text, top->callerId);
}

void TStatusStack::RemoveListener(TStatusListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

} // namespace zuv

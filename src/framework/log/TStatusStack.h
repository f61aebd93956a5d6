#pragma once
// What the program is doing right now: a stack of status texts, each pushed and popped by its
// caller's identity. Popping removes the caller's latest entry and everything pushed after it,
// so a caller that ends its work also clears what its helpers forgot.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/log/TStatusListener.h"

namespace zuv {

struct TStatusItem {
    int32_t imageIndex = 0;
    std::string text;
    const void* callerId = nullptr;
};

class TStatusStack {
public:
    // Starts with "Idle", pushed by the stack itself.
    TStatusStack();
    // Pops "Idle" and everything above it; listeners hear nothing more.
    ~TStatusStack();
    TStatusStack(const TStatusStack&) = delete;
    TStatusStack& operator=(const TStatusStack&) = delete;

    // A text of the form <number>##<message>, with "##" within the first ten characters, carries
    // an image index for the listeners.
    void Push(const std::string& text, const void* callerId);
    void Pop(const void* callerId);
    // Null when the stack is empty.
    const TStatusItem* Top() const;
    void Notify();

    // A new listener hears the top entry at once; null and duplicate listeners are ignored.
    void AddListener(TStatusListener* listener);
    void RemoveListener(TStatusListener* listener);

    const std::vector<TStatusItem>& Items() const { return items_; }

private:
    std::vector<TStatusItem> items_;
    std::vector<TStatusListener*> listeners_;
};

} // namespace zuv

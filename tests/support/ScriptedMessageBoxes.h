#pragma once
// Installs a message-box handler for the lifetime of the object: every box is recorded, and
// answered from the queue of answers (the box's default answer once the queue is empty).
#include <deque>
#include <vector>

#include "platform/MessageBox.h"

namespace zuv::test {

class ScriptedMessageBoxes {
public:
    explicit ScriptedMessageBoxes(std::deque<int> answers = {});
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Answer(int answer) { answers_.push_back(answer); }
    const std::vector<platform::MessageBoxRequest>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<platform::MessageBoxRequest> boxes_;
    platform::MessageBoxHandler previous_;
};

} // namespace zuv::test

/*
 * Replaces the message-box handler with one that records each request and pops scripted answers in
 * order; the destructor puts the saved handler back.
 */
#include "support/ScriptedMessageBoxes.h"

namespace zuv::test {

ScriptedMessageBoxes::ScriptedMessageBoxes(std::deque<int> answers) : answers_(std::move(answers)) {
    previous_ = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& box) {
        boxes_.push_back(box);
        if (answers_.empty())
            return platform::DefaultAnswer(box);
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    // Restores the previous handler, so nested instances must end in reverse order.
    platform::SetMessageBoxHandler(previous_);
}

} // namespace zuv::test

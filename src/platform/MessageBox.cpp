/*
 * Sends every message box through one process-wide handler, kept in a function-local static. When
 * no handler is installed, the box goes to standard error and the default button's answer comes
 * back. Answers lists each button set's answers from left to right, and DefaultAnswer indexes into
 * that list.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <vector>

namespace zuv::platform {

namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

std::vector<int> Answers(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return {IdOk};
    case MsgButtons::OkCancel:
        return {IdOk, IdCancel};
    case MsgButtons::YesNo:
        return {IdYes, IdNo};
    case MsgButtons::YesNoCancel:
        return {IdYes, IdNo, IdCancel};
    case MsgButtons::RetryCancel:
        return {IdRetry, IdCancel};
    case MsgButtons::AbortRetryIgnore:
        return {IdAbort, IdRetry, IdIgnore};
    }
    // Reached only for a value outside the enumerators, which is answered like Ok.
    return {IdOk};
}

} // namespace

int DefaultAnswer(const MessageBoxRequest& request) {
    const std::vector<int> answers = Answers(request.buttons);
    const auto index = static_cast<size_t>(request.defaultButton);
    // An index out of range falls back to the first button: 3 for YesNo gives IdYes. A negative
    // int becomes a huge size_t and falls back the same way.
    return index < answers.size() ? answers[index] : answers.front();
}

int ShowMessageBox(const MessageBoxRequest& request) {
    if (Handler())
        return Handler()(request);
    std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
    return DefaultAnswer(request);
}

int ShowMessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                   MsgIcon icon, int defaultButton) {
    return ShowMessageBox(MessageBoxRequest{text, caption, buttons, icon, defaultButton});
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // The old handler is moved out before the new one is stored, so the caller gets it back
    // intact.
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

} // namespace zuv::platform

#pragma once
// The one message-box service of a process. The core, the user interface and the device
// library all call ShowMessageBox; the user interface installs a handler that shows real
// boxes, tests install one that records and answers. Without a handler the box is printed to
// standard error and answered with its default button.
#include <functional>
#include <string>

namespace zuv::platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };

// Answers keep the platform's numbering, which callers compare against.
enum MsgResult : int {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
};

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0; // index into the buttons, left to right
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

__attribute__((visibility("default"))) int ShowMessageBox(const MessageBoxRequest& request);
__attribute__((visibility("default"))) int ShowMessageBox(const std::string& text,
                                                          const std::string& caption,
                                                          MsgButtons buttons = MsgButtons::Ok,
                                                          MsgIcon icon = MsgIcon::None,
                                                          int defaultButton = 0);

// Installs a handler (an empty one restores the fallback) and returns the previous one.
__attribute__((visibility("default"))) MessageBoxHandler
SetMessageBoxHandler(MessageBoxHandler handler);

// The answer of the default button.
__attribute__((visibility("default"))) int DefaultAnswer(const MessageBoxRequest& request);

} // namespace zuv::platform

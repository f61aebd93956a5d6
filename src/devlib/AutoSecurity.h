#pragma once
// The Auto Secure option: when on, every successful programming ends by securing the device.
// Offered to the main program as the library's one extra function.

namespace zuv::devlib {

bool AutoSecureEnabled();
void SetAutoSecure(bool on);

} // namespace zuv::devlib

/*
 * Builds the message from what and the system's text for error.
 */
#include "platform/TSaveError.h"

#include <cstring>

namespace zuv::platform {

TSaveError::TSaveError(const std::string& what, int error)
    : std::runtime_error(what + ": " + std::strerror(error)) {}

} // namespace zuv::platform

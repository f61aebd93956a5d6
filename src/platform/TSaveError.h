#pragma once
// Why a file could not be saved, as a person reads it: "cannot write the file: Broken pipe".
#include <stdexcept>
#include <string>

namespace zuv::platform {

class TSaveError : public std::runtime_error {
public:
    explicit TSaveError(const std::string& message) : std::runtime_error(message) {}
    // `what` followed by the system's text for the error code.
    TSaveError(const std::string& what, int error);
};

} // namespace zuv::platform

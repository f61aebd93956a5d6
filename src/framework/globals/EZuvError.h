#pragma once
// The program's general exception: a failure inside the program, carrying the text the user
// is shown. Nothing of it crosses a library boundary.
#include <stdexcept>
#include <string>

namespace zuv {

class EZuvError : public std::runtime_error {
public:
    explicit EZuvError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace zuv

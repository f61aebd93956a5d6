#pragma once
// The one error a file-type library raises inside itself; its text becomes GetErrorString.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zuv::filetype {

class TFileTypeError : public std::runtime_error {
public:
    explicit TFileTypeError(const std::string& message) : std::runtime_error(message) {}

    // "line 12: " + what.
    static TFileTypeError AtLine(std::size_t line, const std::string& what);
};

// "3Eh", "7E10h": upper-case hexadecimal with the suffix h, at least `digits` digits.
std::string HexValue(uint64_t value, int digits = 2);

} // namespace zuv::filetype

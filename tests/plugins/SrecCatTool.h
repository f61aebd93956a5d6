#pragma once
// Running srec_cat, the reference for what the file-type libraries read and write.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zuv::test {

// "0x1F00", as srec_cat takes numbers.
inline std::string SrecCatNumber(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Runs a command with its standard error in the file `errors`; gives the exit status.
inline int RunCommand(const std::string& command, const std::string& errors) {
    return std::system((command + " 2>" + errors).c_str());
}

} // namespace zuv::test

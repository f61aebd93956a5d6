#pragma once
// Data files for the file-type tests, made by srec_cat from bytes the test chooses.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace zuv::test {

inline std::vector<uint8_t> Pattern(size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 13);
    return bytes;
}

inline int SrecCat(const std::string& arguments) {
    return std::system(("srec_cat " + arguments + " 2>/dev/null").c_str());
}

// Writes the bytes at the file address in srec_cat's format ("-intel", "-motorola", "-binary").
inline std::string MakeDataFile(const TempDir& dir, const std::string& name,
                                const std::vector<uint8_t>& bytes, uint32_t address,
                                const std::string& format) {
    const std::string raw = dir.Write(name + ".raw", std::string(bytes.begin(), bytes.end()));
    const std::string path = dir.File(name);
    SrecCat("'" + raw + "' -binary -offset " + std::to_string(address) + " -o '" + path + "' " +
            format);
    return path;
}

// The bytes of a file from the file address on, as srec_cat reads it.
inline std::vector<uint8_t> ReadDataFile(const TempDir& dir, const std::string& path,
                                         const std::string& format, uint32_t address) {
    const std::string raw = dir.File("read-back.raw");
    SrecCat("'" + path + "' " + format + " -offset -" + std::to_string(address) + " -o '" + raw +
            "' -binary");
    const std::string bytes = TempDir::Read(raw);
    return {bytes.begin(), bytes.end()};
}

} // namespace zuv::test

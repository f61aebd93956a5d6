#pragma once
// A named set of checksum parameters kept in the session under ChecksumScheme.<name>. Nothing
// computes or places the checksum; the scheme only keeps and stores what the user chose.
#include <cstdint>
#include <string>

namespace zuv {

class TChecksumScheme {
public:
    // Reads the stored scheme when the configuration store exists; raises when it is missing.
    explicit TChecksumScheme(const std::string& name);
    // Stores the scheme.
    ~TChecksumScheme();
    TChecksumScheme(const TChecksumScheme&) = delete;
    TChecksumScheme& operator=(const TChecksumScheme&) = delete;

    // False, changing nothing, when the stored section has fewer than five lines.
    bool Load(const std::string& name);
    void Save() const;
    // Whether a whole scheme of that name is stored, as Load would take it.
    static bool IsStored(const std::string& name);
    // Stores a new scheme of that name: Type 0, not placed, address 0, no valid bits.
    static void SaveDefaults(const std::string& name);

    std::string Name;
    bool PlaceInBuffer = false;
    int32_t BufferAddress = 0;
    int32_t ValidBits = 0;
    uint8_t Type = 0;
};

} // namespace zuv

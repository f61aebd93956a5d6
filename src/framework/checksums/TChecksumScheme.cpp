/*
 * Reads and writes one checksum scheme as five keys (Name, Type, PlaceInBuffer, BufferAddress,
 * ValidBits) in its ChecksumScheme subsection of the global configuration store. Load parses the
 * stored lines into the public fields, and the destructor writes them back through Store, so a
 * scheme's current fields are stored when it is destroyed. When no store exists, reads find
 * nothing and writes are skipped.
 */
#include "framework/checksums/TChecksumScheme.h"

#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/settings/KeyValueLines.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/AnsiText.h"
#include "framework/text/NumberText.h"

namespace zuv {

namespace {

const char* const SchemeGroup = "ChecksumScheme";
// A section counts as whole only with at least this many lines, one per stored key.
constexpr size_t StoredKeyCount = 5;

int32_t ReadTypeNumber(const std::string& text) {
    if (std::optional<int32_t> number = DecimalToInt(text))
        return *number;
    // Type is the only value whose bad text raises; the other numbers fall back to 0.
    throw EZuvError("'" + text + "' is not a valid integer value");
}

void Store(const std::string& name, uint8_t type, bool placeInBuffer, int32_t bufferAddress,
           int32_t validBits) {
    if (name.empty() || !ZUVConfig)
        return;
    ZUVConfig->WriteGroupString(SchemeGroup, name, "Name", name);
    ZUVConfig->WriteGroupString(SchemeGroup, name, "Type", std::to_string(type));
    // The flag is written as TRUE or FALSE, the form Load compares against after upper-casing.
    ZUVConfig->WriteGroupString(SchemeGroup, name, "PlaceInBuffer",
                                placeInBuffer ? "TRUE" : "FALSE");
    ZUVConfig->WriteGroupString(SchemeGroup, name, "BufferAddress", std::to_string(bufferAddress));
    ZUVConfig->WriteGroupString(SchemeGroup, name, "ValidBits", std::to_string(validBits));
}

// The "key=value" lines stored for the scheme; none without a configuration store.
std::vector<std::string> StoredLines(const std::string& name) {
    if (!ZUVConfig)
        return {};
    std::vector<std::string>& held = ZUVConfig->GetSubsection(SchemeGroup, name);
    const std::vector<std::string> lines = held;
    // The store writes its held list back later; emptied, it cannot overwrite what Save
    // stores meanwhile.
    held.clear();
    return lines;
}

} // namespace

// A scheme made without a store (the list is also made without one) keeps its defaults.
TChecksumScheme::TChecksumScheme(const std::string& name) {
    if (ZUVConfig && !Load(name))
        throw EZuvError("Checksum style \"" + name + "\" not found!");
}

TChecksumScheme::~TChecksumScheme() {
    Guarded(LoggedAs("TChecksumScheme"), [this] { Save(); });
}

bool TChecksumScheme::Load(const std::string& name) {
    const std::vector<std::string> lines = StoredLines(name);
    if (lines.size() < StoredKeyCount)
        return false;
    // Type is parsed before any field is assigned, so a bad Type raises with the scheme left
    // unchanged.
    const int32_t type = ReadTypeNumber(ValueOf(lines, "Type"));
    Name = ValueOf(lines, "Name");
    Type = static_cast<uint8_t>(type);
    // Letter case is ignored: true, True and TRUE all set the flag, and any other text clears it.
    PlaceInBuffer = AnsiUpperCase(ValueOf(lines, "PlaceInBuffer")) == "TRUE";
    // A missing or non-decimal address or bit count becomes 0 rather than failing the load.
    BufferAddress = DecimalToInt(ValueOf(lines, "BufferAddress")).value_or(0);
    ValidBits = DecimalToInt(ValueOf(lines, "ValidBits")).value_or(0);
    return true;
}

void TChecksumScheme::Save() const {
    Store(Name, Type, PlaceInBuffer, BufferAddress, ValidBits);
}

bool TChecksumScheme::IsStored(const std::string& name) {
    // Reading the lines empties the store's held copy, just as Load does.
    return StoredLines(name).size() >= StoredKeyCount;
}

void TChecksumScheme::SaveDefaults(const std::string& name) {
    Store(name, 0, false, 0, 0);
}

} // namespace zuv

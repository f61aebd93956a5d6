/*
 * Reads and writes one recent-file entry as "key=value" lines through ValueOf and SetValue. The
 * four addresses go out as unsigned decimal text and come back through ReadAddress, so any 32-bit
 * value survives the trip.
 */
#include "framework/recent/TMRUFile.h"

#include <charconv>

#include "framework/globals/EZuvError.h"
#include "framework/settings/KeyValueLines.h"
#include "framework/text/AnsiText.h"

namespace zuv {

namespace {

// Addresses are written unsigned ("%u"), so a negative one comes back above 2^31 - 1: take
// it as the same 32 bits. Anything else that is not a number reads as 0.
int32_t ReadAddress(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // A leading minus reads as signed: "-5" gives -5, while "-" alone or "-5x" give 0.
    if (!text.empty() && text.front() == '-') {
        int32_t value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last ? value : 0;
    }
    if (!text.empty() && text.front() == '+')
        ++first;
    uint32_t value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // The first != last test turns an empty text or a lone "+" into 0; "4294967295" becomes -1.
    return error == std::errc() && end == last && first != last ? static_cast<int32_t>(value) : 0;
}

std::string WriteAddress(int32_t value) {
    // -1 is written as "4294967295", which ReadAddress turns back into -1.
    return std::to_string(static_cast<uint32_t>(value));
}

} // namespace

TMRUFile::TMRUFile(const std::string& name, const std::string& type, int32_t fileStart,
                   int32_t fileEnd, int32_t bufferStart, int32_t bufferEnd, bool clearBuffer)
    : Name(name), Type(type), FileStart(fileStart), FileEnd(fileEnd), BufferStart(bufferStart),
      BufferEnd(bufferEnd), ClearBuffer(clearBuffer) {}

TMRUFile::TMRUFile(const std::vector<std::string>* lines) {
    if (!lines)
        throw EZuvError("NULL StringList Pointer passed to TMRUFile.");
    // Missing keys read as empty, so their addresses become 0 and ClearBuffer false.
    Name = ValueOf(*lines, "Name");
    if (Name.empty())
        throw EZuvError("No name found for MRU File.");
    Type = ValueOf(*lines, "Type");
    FileStart = ReadAddress(ValueOf(*lines, "FileStart"));
    FileEnd = ReadAddress(ValueOf(*lines, "FileEnd"));
    BufferStart = ReadAddress(ValueOf(*lines, "BufferStart"));
    BufferEnd = ReadAddress(ValueOf(*lines, "BufferEnd"));
    // Only "TRUE" in any letter case sets the flag; "1" or "yes" leave it false.
    ClearBuffer = AnsiUpperCase(ValueOf(*lines, "ClearBuffer")) == "TRUE";
}

void TMRUFile::Save(std::vector<std::string>& lines) const {
    SetValue(lines, "Name", Name);
    SetValue(lines, "Type", Type);
    SetValue(lines, "FileStart", WriteAddress(FileStart));
    SetValue(lines, "FileEnd", WriteAddress(FileEnd));
    SetValue(lines, "BufferStart", WriteAddress(BufferStart));
    SetValue(lines, "BufferEnd", WriteAddress(BufferEnd));
    SetValue(lines, "ClearBuffer", ClearBuffer ? "TRUE" : "FALSE");
}

bool TMRUFile::SameFile(const TMRUFile& other) const {
    return Name == other.Name && Type == other.Type;
}

} // namespace zuv

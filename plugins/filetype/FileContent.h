#pragma once
// Files are read in one piece and written in one piece: parsing works on memory, and nothing is
// written before the whole content is ready.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::filetype {

// Raises TFileTypeError saying why a file cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
// Replaces the file with `content` placed at byte `offset`; the bytes before it read as 0.
void WriteWholeFile(const std::string& path, std::string_view content, uint64_t offset = 0);

} // namespace zuv::filetype

#pragma once
// Files are written in one piece: nothing is written before the whole content is ready.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv::filetype {

// Replaces the file with `content` placed at byte `offset`; the bytes before it read as 0.
// Raises TFileTypeError saying why the file cannot be written.
void WriteWholeFile(const std::string& path, std::string_view content, uint64_t offset = 0);

} // namespace zuv::filetype

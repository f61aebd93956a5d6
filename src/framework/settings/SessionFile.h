#pragma once
// The session file as text: 8-bit lines, CR LF when written; CR LF, CR or LF when read.
// Values are stored escaped so that a value with line breaks stays on one line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

// Lines of a file's bytes; a final line without a line end is kept, no empty line is added.
std::vector<std::string> SplitSessionLines(std::string_view bytes);

// The lines of the file, or nothing when it is missing, is no regular file or cannot be read.
std::optional<std::vector<std::string>> ReadSessionFile(const std::string& path);

// Writes the lines, each ending in CR LF, through a temporary file renamed over the file, so a
// failure at any point leaves the previous file whole. A symbolic link's target gets the lines,
// the file keeps its mode, owner and access control list, and a read-only file is not written:
// false. Raises platform::TSaveError saying why the file could not be written.
bool WriteSessionFile(const std::string& path, const std::vector<std::string>& lines);

// As WriteSessionFile, with the lines that merge makes of the file's present lines (none when
// there is no file), read and written under a lock that every such save takes, so that two
// programs saving one file never write over what the other saved meanwhile. A file that is
// there but cannot be read is never written.
bool UpdateSessionFile(
    const std::string& path,
    const std::function<std::vector<std::string>(std::optional<std::vector<std::string>>)>& merge);

// LF -> "\n", CR -> "\r", backslash -> two backslashes.
std::string EscapeValue(std::string_view value);
// The reverse; any other backslash sequence stays as it is.
std::string UnescapeValue(std::string_view value);

} // namespace zuv

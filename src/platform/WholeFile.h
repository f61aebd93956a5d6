#pragma once
// Reading a whole file and replacing it whole, as a settings file needs: a crash at any point
// leaves either the old or the new file, and the owner's choices about the file stay.
#include <functional>
#include <optional>
#include <string>

namespace zuv::platform {

// The bytes of a regular file (a symbolic link is followed); nothing when the path is missing,
// names no regular file (a directory, a pipe) or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file of a name of its own beside the file and renames it over
// the file. A symbolic link is followed, so its target is replaced and the link stays; an
// existing file keeps its mode. A file this process may not write, or one without any write
// permission (locked against changes), is left as it is. Temporary files that a killed save left
// beside the file are removed after a good save; those of a save still running are not.
// True when the file now holds the bytes.
bool ReplaceWholeFile(const std::string& path, const std::string& bytes);

// ReplaceWholeFile with the bytes that update makes of the file's present ones (none when it
// cannot be read), read and replaced under a lock that every update of a file in that folder
// takes: updates by several processes follow one another, each seeing what the last wrote.
bool UpdateWholeFile(const std::string& path,
                     const std::function<std::string(const std::optional<std::string>&)>& update);

} // namespace zuv::platform

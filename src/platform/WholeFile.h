#pragma once
// Reading a whole file and saving it whole, as a settings file needs: a crash at any point
// leaves either the old or the new file, and the owner's choices about the file stay.
#include <functional>
#include <optional>
#include <string>

namespace zuv::platform {

// The bytes of a regular file (a symbolic link is followed); nothing when the path is missing,
// names no regular file (a directory, a pipe) or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Saves the bytes as the whole file through TFileSave: a failure leaves the old file whole, a
// symbolic link stays a link, the file keeps its mode and its other names. A session path that
// is no regular file, a file this process may not write and one without any write permission
// (locked against changes) are left as they are. True when the file now holds the bytes.
bool ReplaceWholeFile(const std::string& path, const std::string& bytes);

// ReplaceWholeFile with the bytes that update makes of the file's present ones (none when it
// cannot be read), read and replaced under a lock that every update of a file in that folder
// takes: updates by several processes follow one another, each seeing what the last wrote.
bool UpdateWholeFile(const std::string& path,
                     const std::function<std::string(const std::optional<std::string>&)>& update);

} // namespace zuv::platform

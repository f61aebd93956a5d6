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
// symbolic link stays a link, the file keeps its mode, owner, extended attributes and other
// names. A file this process may not write and one without any write permission (locked
// against changes) are left as they are: false. Raises TSaveError saying why the file could not
// be written, also for a path that is no regular file.
bool ReplaceWholeFile(const std::string& path, const std::string& bytes);

// ReplaceWholeFile with the bytes that update makes of the file's present ones (none when there
// is no file), read and replaced under a lock that every update of a file in that folder takes:
// updates by several processes follow one another, each seeing what the last wrote. A file that
// is there but cannot be read is never written: TSaveError says why.
bool UpdateWholeFile(const std::string& path,
                     const std::function<std::string(const std::optional<std::string>&)>& update);

} // namespace zuv::platform

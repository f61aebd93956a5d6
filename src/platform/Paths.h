#pragma once
// File-system facts the program needs of its platform.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zuv::platform {

// Directory of the running program, with a trailing "/".
std::string ProgramDirectory();
// Full path of the running program.
std::string ProgramPath();
// Login name of the effective user (GetUserNameA).
std::string UserName();
// The user's folder for state that outlives a run and a reboot: $XDG_STATE_HOME, else
// ~/.local/state of $HOME or of the user's entry. Nothing when there is no home.
std::optional<std::string> UserStateFolder();

// The part of a path after its last "/": the whole path when it has none.
std::string FileNamePart(const std::string& path);
// The directory and the name with one "/" between them.
std::string JoinPath(const std::string& directory, const std::string& name);

// The path a chain of symbolic links leads to (a relative link counts from its own folder); the
// path itself when it is no link. Nothing, errno saying why, for a chain that does not end
// (ELOOP) or a link that cannot be read.
std::optional<std::string> FollowLinks(std::string path);

bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);

// Why a reader that wants a regular file cannot have the path (symbolic links followed), as the
// end of a sentence: MissingFile when nothing is there, "it is a named pipe, not a regular file"
// and the like, or the system's reason ("Too many levels of symbolic links"); empty for a
// regular file.
// Only the path's status is read: nothing is opened, so a named pipe never waits for a writer.
std::string RegularFileRefusal(const std::string& path);
// The same for the mode of an open file's status: empty for a regular file.
std::string RegularFileRefusal(mode_t mode);
inline constexpr const char* MissingFile = "it does not exist";

// Names (not paths) of the regular files in dir whose names end in suffix, compared without
// regard to letter case; sorted by name so scans are deterministic.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix);

} // namespace zuv::platform

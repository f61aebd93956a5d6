/*
 * Answers path questions from the running system. The program's own location comes from
 * /proc/self/exe, and the user's facts come from the environment and the password database. Paths
 * are joined and split as plain strings. FollowLinks walks links one step at a time so that a
 * relative target resolves against the link's own folder. RegularFileRefusal turns a stat mode
 * into the end of a sentence, and ListFiles filters a folder by a suffix compared without regard
 * to case.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuv::platform {

namespace fs = std::filesystem;

std::string ProgramPath() {
    std::error_code ec;
    // On failure ec is set and an empty path comes back; ProgramDirectory then gives just "/".
    return fs::read_symlink("/proc/self/exe", ec).string();
}

std::string ProgramDirectory() {
    return fs::path(ProgramPath()).parent_path().string() + "/";
}

std::string UserName() {
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_name ? entry->pw_name : "";
}

std::optional<std::string> UserStateFolder() {
    // Relative paths in these variables are invalid and ignored.
    const auto absolute = [](const char* path) { return path && path[0] == '/'; };
    if (const char* state = std::getenv("XDG_STATE_HOME"); absolute(state))
        return state;
    const char* home = std::getenv("HOME");
    // An unset or relative HOME falls back to the home directory of the password entry.
    if (!absolute(home)) {
        const passwd* entry = getpwuid(geteuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!absolute(home))
        return std::nullopt;
    return JoinPath(home, ".local/state");
}

std::string FileNamePart(const std::string& path) {
    // With no "/", rfind gives npos, and npos + 1 wraps to 0, so the whole path comes back.
    // "a/b/c" gives "c", and "dir/" gives an empty name.
    return path.substr(path.rfind('/') + 1);
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    // Examples: "/a/" and "b" give "/a/b", "/a" and "b" also give "/a/b", and an empty directory
    // gives "/b".
    if (!directory.empty() && directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

std::optional<std::string> FollowLinks(std::string path) {
    constexpr int MaxLinkHops = 40;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code ec;
        // symlink_status does not follow the link. A path that cannot be examined counts as no
        // link and comes back unchanged.
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            errno = ec.value();
            return std::nullopt;
        }
        // Example: a link /x/l pointing to "../y" becomes "/x/../y"; the result is not normalized.
        path = target.is_absolute() ? target.string()
                                    : (fs::path(path).parent_path() / target).string();
    }
    errno = ELOOP;
    return std::nullopt;
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string RegularFileRefusal(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        return RegularFileRefusal(status.st_mode);
    // ENOTDIR means part of the path is not a folder, so nothing can exist at the path.
    if (errno == ENOENT || errno == ENOTDIR)
        return MissingFile;
    return std::strerror(errno);
}

std::string RegularFileRefusal(mode_t mode) {
    const auto notRegular = [](const char* kind) {
        return std::string("it is ") + kind + ", not a regular file";
    };
    // S_IFMT masks out the permission bits and leaves only the file type.
    switch (mode & S_IFMT) {
    case S_IFREG:
        return {};
    case S_IFIFO:
        return notRegular("a named pipe");
    case S_IFDIR:
        return notRegular("a directory");
    case S_IFCHR:
        return notRegular("a character device");
    case S_IFBLK:
        return notRegular("a block device");
    case S_IFSOCK:
        return notRegular("a socket");
    default:
        return "it is not a regular file";
    }
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    // An unreadable folder or an error during the scan ends it with the names found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The entry's status follows links, so a link to a regular file counts. A name shorter
        // than the suffix is skipped before the tail offset could go below zero.
        if (!it->is_regular_file(ec) || name.size() < suffix.size())
            continue;
        // Only the tail is compared: the suffix ".dll" matches "Dev.DLL".
        if (strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0)
            names.push_back(name);
    }
    // Directory order is unspecified. Sorting puts names in byte order, so "B.dll" comes before
    // "a.dll".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zuv::platform

#pragma once
// A folder on a read-only file system, as a write-protected card or `mount -o ro` gives it: the
// folder bound onto itself in a mount namespace of the calling process and mounted again
// read-only. Meant for a child process: the namespace is the process's from then on, and others
// still see the folder writable. Header only.
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace zuv::test {

namespace detail {

inline bool WriteProcFile(const std::string& name, const std::string& text) {
    const int fd = ::open(("/proc/self/" + name).c_str(), O_WRONLY | O_CLOEXEC);
    const bool written =
        fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// A user without root's rights mounts in a user namespace of its own, as the same user.
inline bool EnterOwnNamespaces() {
    if (::geteuid() == 0)
        return ::unshare(CLONE_NEWNS) == 0;
    const std::string uid = std::to_string(::geteuid());
    const std::string gid = std::to_string(::getegid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteProcFile("setgroups", "deny") &&
           WriteProcFile("uid_map", uid + " " + uid + " 1") &&
           WriteProcFile("gid_map", gid + " " + gid + " 1");
}

} // namespace detail

// False, errno saying why, when the system allows no mount namespace here.
inline bool MountReadOnly(const std::string& folder) {
    return detail::EnterOwnNamespaces() &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

} // namespace zuv::test

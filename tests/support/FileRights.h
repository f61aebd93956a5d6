#pragma once
// Who may do what with a file, as a person sees it with getfacl and getfattr: its owner, group,
// access control list (named users, mask) and other extended attributes; and the settings that
// tests give a file or folder with setfacl. Header only.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <linux/magic.h>
#include <map>
#include <string>
#include <sys/statfs.h>
#include <sys/xattr.h>

namespace zuv::test {

// The user tests hand files to and run as, where root may change users.
constexpr uid_t Nobody = 65534;

// What the command writes to its standard output; a command that fails fails the test.
inline std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    std::array<char, 4096> chunk{};
    while (const size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe))
        output.append(chunk.data(), got);
    if (const int status = ::pclose(pipe); status != 0)
        ADD_FAILURE() << command << " ended with " << status;
    return output;
}

// Adds the entries ("u:nobody:rw", "d:u:nobody:rw" for a folder's default) to the file's list.
inline void SetAccessList(const std::string& path, const std::string& entries) {
    CommandOutput("setfacl -m '" + entries + "' '" + path + "' 2>&1");
}

// The file's owner, group, mode bits and access control list as getfacl shows them, numbers for
// names and without the line naming the file.
inline std::string AccessList(const std::string& path) {
    const std::string shown = CommandOutput("getfacl --absolute-names --numeric '" + path + "'");
    return shown.substr(shown.find('\n') + 1);
}

// Its extended attributes other than the access control lists, each with its value.
inline std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> attributes;
    std::string names(65536, '\0');
    const ssize_t listed = ::listxattr(path.c_str(), names.data(), names.size());
    names.resize(listed > 0 ? static_cast<size_t>(listed) : 0);
    for (size_t start = 0; start < names.size(); start = names.find('\0', start) + 1) {
        const std::string name = names.c_str() + start;
        if (name.starts_with("system.posix_acl_"))
            continue;
        std::string value(65536, '\0');
        const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(got > 0 ? static_cast<size_t>(got) : 0);
        attributes[name] = got < 0 ? "(unreadable)" : value;
    }
    return attributes;
}

// Sets a user attribute; false where the file system keeps none (tmpfs before Linux 6.6).
inline bool SetUserAttribute(const std::string& path, const std::string& name,
                             const std::string& value) {
    return ::setxattr(path.c_str(), ("user." + name).c_str(), value.data(), value.size(), 0) == 0;
}

// The rights the tests give a file: the mode, read and write for the named user nobody (so that
// the group's bits show the list's mask), and the attribute user.zuv where the file system keeps
// user attributes.
inline void GiveRights(const std::string& path, unsigned mode) {
    std::filesystem::permissions(path, std::filesystem::perms(mode));
    SetAccessList(path, "u:nobody:rw");
    SetUserAttribute(path, "zuv", "kept");
    EXPECT_NE(AccessList(path).find("user:65534:rw-"), std::string::npos) << AccessList(path);
}

// A folder on a tmpfs, the file system in memory, for tests that run on each file system.
inline std::string TmpfsFolder() {
    struct statfs shm {};
    EXPECT_TRUE(::statfs("/dev/shm", &shm) == 0 && shm.f_type == TMPFS_MAGIC)
        << "/dev/shm is no tmpfs";
    return "/dev/shm";
}

// Everything above at once, for comparing a file before and after.
struct FileRights {
    std::string accessList;
    std::map<std::string, std::string> attributes;

    static FileRights Of(const std::string& path) { return {AccessList(path), Attributes(path)}; }
    bool operator==(const FileRights&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FileRights& rights) {
    out << rights.accessList;
    for (const auto& [name, value] : rights.attributes)
        out << name << "=" << value << "\n";
    return out;
}

} // namespace zuv::test

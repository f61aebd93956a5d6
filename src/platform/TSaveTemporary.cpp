#include "platform/TSaveTemporary.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "platform/SaveNotes.h"

namespace zuv::platform {

namespace {

constexpr int MaxNameAttempts = 100;
const std::string Prefix = ".zuv-save-";
const std::string Suffix = ".tmp";

std::string InodeName(const std::string& folder, ino_t inode) {
    char hex[2 * sizeof(ino_t) + 1];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(inode));
    return JoinPath(folder, Prefix + hex + Suffix);
}

// The inode number the name of a temporary gives; nothing for any other name.
std::optional<ino_t> InodeOfName(const std::string& name) {
    if (name.size() <= Prefix.size() + Suffix.size() || !name.starts_with(Prefix) ||
        !name.ends_with(Suffix))
        return std::nullopt;
    const char* first = name.data() + Prefix.size();
    const char* last = name.data() + name.size() - Suffix.size();
    unsigned long long inode = 0;
    const auto [end, error] = std::from_chars(first, last, inode, 16);
    // Only the spelling InodeName gives: lower-case digits without leading zeros.
    if (error != std::errc() || end != last || (*first == '0' && last - first > 1) ||
        std::any_of(first, last, [](char c) { return c >= 'A' && c <= 'F'; }))
        return std::nullopt;
    return static_cast<ino_t>(inode);
}

int LinkOpenFile(int fd, const std::string& name) {
    const std::string open = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

// For the moment a file without a name needs one: its inode's.
int NameAfterInode(int fd, const std::string& folder, std::string& name) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    const std::string wanted = InodeName(folder, info.st_ino);
    const int error = LinkOpenFile(fd, wanted);
    if (error == 0)
        name = wanted;
    return error;
}

void RemoveNote(const std::string& note) {
    if (!note.empty())
        ::unlink(note.c_str());
}

// Where the file system makes no file without a name: one under a token of its own, noted
// before it is made (SaveNotes.h), since its inode number may change before a clean-up looks at
// it (FAT gives numbers anew).
FileDescriptor MakeNamedFile(const std::string& folder, std::string& name, std::string& note) {
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        const std::string token = NewSaveToken();
        const std::string fresh = JoinPath(folder, Prefix + token + Suffix);
        note = NoteTemporary(token, fresh);
        FileDescriptor file = CreateLocked(fresh, O_WRONLY, 0666);
        if (file.IsOpen()) {
            name = fresh;
            return file;
        }
        const int error = errno;
        RemoveNote(note);
        if (error != EEXIST) {
            errno = error;
            return file;
        }
    }
    errno = EEXIST;
    return FileDescriptor(-1);
}

FileDescriptor MakeFile(const std::string& folder, std::string& name, std::string& note) {
    FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.IsOpen()) {
        LockExclusive(file.Get());
        return file;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return file;
    return MakeNamedFile(folder, name, note);
}

// A left-over is a regular file of this user with one name, its inode's, that no save holds.
void RemoveIfLeftOver(const std::string& path, ino_t inode) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_ino != inode || info.st_nlink != 1 || info.st_uid != ::geteuid())
        return;
    if (TryLockExclusive(file.Get()) && StillNames(path, file.Get()))
        ::unlink(path.c_str());
}

} // namespace

TSaveTemporary::TSaveTemporary(const std::string& folder)
    : folder_(folder), file_(MakeFile(folder_, name_, note_)) {}

TSaveTemporary::~TSaveTemporary() {
    if (name_.empty())
        return;
    if (StillNames(name_, file_.Get()))
        ::unlink(name_.c_str());
    RemoveNote(note_);
}

int TSaveTemporary::PlaceAt(const std::string& target, bool replaces) {
    if (name_.empty()) {
        if (!replaces) {
            const int error = LinkOpenFile(file_.Get(), target);
            if (error != EEXIST)
                return error;
        }
        // Only a rename takes the place of a file: the file needs a name for that moment.
        if (const int error = NameAfterInode(file_.Get(), folder_, name_); error != 0)
            return error;
    }
    if (::rename(name_.c_str(), target.c_str()) != 0)
        return errno;
    name_.clear();
    RemoveNote(note_);
    return 0;
}

void RemoveLeftTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (const auto inode = InodeOfName(it->path().filename().string()))
            RemoveIfLeftOver(it->path().string(), *inode);
    }
    RemoveNotedTemporaries(folder);
}

} // namespace zuv::platform

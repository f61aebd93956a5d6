/*
 * Implements the descriptor owner and the file helpers that writers use. Writes and locks are
 * retried across EINTR, and a temporary file can be made without a name. CreateLocked makes a new
 * file, locks it, and then checks that its path still names that file. Close marks the object
 * closed before it calls close, so the destructor never closes the same number twice.
 */
#include "platform/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zuv::platform {

FileDescriptor::~FileDescriptor() {
    Close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

bool FileDescriptor::Close() {
    if (fd_ < 0)
        return true;
    // The number becomes -1 before close runs, so neither a later Close nor the destructor closes
    // it again, even when this close fails.
    return ::close(std::exchange(fd_, -1)) == 0;
}

int OpenUnnamedTemporary() {
    const std::string folder = TemporaryFolder();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only these errors are taken to mean the system or file system cannot make an unnamed file;
    // any other error is returned as it is.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    std::string name = folder + "/zuv-kept-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

std::string TemporaryFolder() {
    const char* set = std::getenv("TMPDIR");
    return set && *set ? set : "/tmp";
}

int WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write wrote nothing, so the same bytes are simply offered again.
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        // A file that takes nothing of a write is full.
        if (put == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return 0;
}

void LockExclusive(int fd) {
    // Only EINTR repeats the call. Any other failure, such as a file system without locks, leaves
    // the loop with the file unlocked.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

bool TryLockExclusive(int fd) {
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

FileDescriptor CreateLocked(const std::string& path, int flags, mode_t mode) {
    FileDescriptor file(
        ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!file.IsOpen())
        return file;
    // A clean-up may take a file that is not locked yet for one that a killed save left.
    LockExclusive(file.Get());
    // Between open and lock, a clean-up may have removed or replaced the name; StillNames compares
    // the path's device and inode with those of the open file.
    if (StillNames(path, file.Get()))
        return file;
    errno = EEXIST;
    return FileDescriptor(-1);
}

bool StillNames(const std::string& path, int fd) {
    struct stat opened {};
    struct stat named {};
    // lstat does not follow links, so a symbolic link placed at the path never matches the open
    // file.
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           S_ISREG(named.st_mode) && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void FlushFolder(const std::string& folder) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        ::fsync(fd.Get());
}

} // namespace zuv::platform

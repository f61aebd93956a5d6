#include "platform/FileDescriptor.h"

#include <cerrno>
#include <sys/file.h>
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
    return ::close(std::exchange(fd_, -1)) == 0;
}

int WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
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
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

} // namespace zuv::platform

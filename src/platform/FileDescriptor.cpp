#include "platform/FileDescriptor.h"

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

} // namespace zuv::platform

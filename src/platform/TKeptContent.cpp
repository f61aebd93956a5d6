#include "platform/TKeptContent.h"

#include <cerrno>
#include <memory>
#include <string_view>
#include <unistd.h>

#include "platform/TSaveError.h"

namespace zuv::platform {

namespace {

constexpr size_t CopyBlock = 1 << 20;

// Copies the whole of from over the start of to; the caller cuts to where it ends.
bool CopyAll(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0)
        return false;
    const std::unique_ptr<char[]> block(new char[CopyBlock]);
    for (;;) {
        const ssize_t got = ::read(from, block.get(), CopyBlock);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (const int error =
                WriteFully(to, std::string_view(block.get(), static_cast<size_t>(got)));
            error != 0) {
            errno = error;
            return false;
        }
    }
}

} // namespace

TKeptContent::TKeptContent(int fd) : copy_(OpenUnnamedTemporary()) {
    if (!copy_.IsOpen() || !CopyAll(fd, copy_.Get()))
        throw TSaveError("cannot keep the old content aside", errno);
}

bool TKeptContent::PutBack(int fd) const {
    const off_t size = ::lseek(copy_.Get(), 0, SEEK_END);
    return size >= 0 && CopyAll(copy_.Get(), fd) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

} // namespace zuv::platform

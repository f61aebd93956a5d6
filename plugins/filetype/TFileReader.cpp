/*
 * Opens a file read-only, refuses it unless it is a regular file, and records its size at opening.
 * Read then fills the whole count, falling short only at end of file, and reports any system
 * failure through FailWithSystemError with errno.
 */
#include "filetype/TFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

TFileReader::TFileReader(const std::string& path)
    : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (file_.Get() < 0)
        FailWithSystemError("cannot open the file", errno);
    struct stat info {};
    if (::fstat(file_.Get(), &info) != 0)
        FailWithSystemError("cannot read the file", errno);
    if (!S_ISREG(info.st_mode))
        throw TFileTypeError("not a regular file");
    // Taken once here, so Size() keeps giving the opening size even if the file grows later.
    size_ = static_cast<uint64_t>(info.st_size);
}

std::size_t TFileReader::Read(char* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(file_.Get(), out + done, count - done);
        // An interrupted read is retried, not reported as a failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FailWithSystemError("cannot read the file", errno);
        // A zero result means end of file, so the count returned can fall short of `count`.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace zuv::filetype

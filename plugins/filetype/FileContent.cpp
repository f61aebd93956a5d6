#include "filetype/FileContent.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

namespace {

[[noreturn]] void Fail(const char* what, int error) {
    throw TFileTypeError(std::string(what) + ": " + std::strerror(error));
}

class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a late write error is still reported.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

} // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("cannot open the file", errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        Fail("cannot read the file", errno);
    if (!S_ISREG(info.st_mode))
        throw TFileTypeError("not a regular file");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail("cannot read the file", errno);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view content, uint64_t offset) {
    TFileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        Fail("cannot create the file", errno);
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = ::pwrite(file.Get(), content.data() + done, content.size() - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            Fail("cannot write the file", errno);
        done += static_cast<std::size_t>(put);
    }
    if (file.Close() != 0)
        Fail("cannot write the file", errno);
}

} // namespace zuv::filetype

#include "filetype/TFileOutput.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "filetype/TFileTypeError.h"

namespace zuv::filetype {

namespace {

// A link is followed, so that the file it names is replaced and the link stays.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : path;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A new file beside the target whose name does not depend on the target's, which may be as long
// as a name can be. Made with the mode a new file gets (the umask applies) or the target's. A
// target that is no regular file (a device) is opened itself, `name` left empty: it is not
// replaced.
int OpenOutput(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    if (replaces && !S_ISREG(existing.st_mode))
        return ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    // A file the user may not write stays as it is, as it did when it was written in place.
    if (replaces && ::access(target.c_str(), W_OK) != 0)
        return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = DirectoryOf(target) + ".zuv-save-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0 && replaces && ::fchmod(fd, existing.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(name.c_str());
            errno = error;
            return -1;
        }
        return fd;
    }
    return -1;
}

} // namespace

TFileOutput::TFileOutput(const std::string& path, uint64_t offset)
    : target_(ResolvedTarget(path)), file_(OpenOutput(target_, written_)), offset_(offset) {
    if (file_.Get() < 0)
        FailWithSystemError("cannot create the file", errno);
}

TFileOutput::~TFileOutput() {
    if (!committed_ && !written_.empty())
        ::unlink(written_.c_str());
}

void TFileOutput::Write(std::string_view block) {
    while (!block.empty()) {
        const ssize_t put =
            ::pwrite(file_.Get(), block.data(), block.size(), static_cast<off_t>(offset_));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            FailWithSystemError("cannot write the file", errno);
        block.remove_prefix(static_cast<std::size_t>(put));
        offset_ += static_cast<uint64_t>(put);
    }
}

void TFileOutput::Commit() {
    if (written_.empty()) {
        if (file_.Close() != 0)
            FailWithSystemError("cannot write the file", errno);
        committed_ = true;
        return;
    }
    // The file ends where the content does, even when there is none after the offset.
    if (::ftruncate(file_.Get(), static_cast<off_t>(offset_)) != 0 || file_.Close() != 0)
        FailWithSystemError("cannot write the file", errno);
    if (::rename(written_.c_str(), target_.c_str()) != 0)
        FailWithSystemError("cannot replace the file", errno);
    committed_ = true;
}

} // namespace zuv::filetype

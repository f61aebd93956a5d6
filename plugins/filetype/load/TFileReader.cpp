/*
 * Opens a path for reading without blocking, refuses anything but a regular file, and records its
 * size and modification time. Read passes every piece through ReadFile, which loops past
 * interrupted and short reads. While fingerprints are kept, the first reading records each piece;
 * a Seek after that makes every following Read compare its piece with the recorded ones in order.
 * RequireUnchanged compares the opening size and time with the file's status now. A hook shared by
 * every reader sees the running byte count after each read.
 */
#include "filetype/load/TFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filetype/TFileTypeError.h"
#include "filetype/load/Fingerprint.h"
#include "platform/Paths.h"

namespace zuv::filetype {

namespace {

// A function-local static, so the hook exists before any reader and every reader shares it.
TFileReader::ReadHook& Hook() {
    static TFileReader::ReadHook hook;
    return hook;
}

struct stat StatusOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        FailWithSystemError("cannot read the file", errno);
    return info;
}

} // namespace

void TFileReader::SetReadHook(ReadHook hook) {
    Hook() = std::move(hook);
}

// Opened without waiting: a named pipe would otherwise wait in open for a writer, and a pseudo
// file that waits for the kernel answers a read at once. A regular file takes no notice.
TFileReader::TFileReader(const std::string& path)
    : path_(path), file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (file_.Get() < 0) {
        // errno is saved first, because the stat below may overwrite it.
        const int error = errno;
        // A socket, for one, cannot be opened at all: its kind says more than the system's text.
        struct stat named {};
        // When stat also fails or the path names a regular file, the open error is reported
        // instead.
        if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
            throw TFileTypeError(platform::RegularFileRefusal(named.st_mode));
        FailWithSystemError("cannot open the file", error);
    }
    const struct stat info = StatusOf(file_.Get());
    if (const std::string refusal = platform::RegularFileRefusal(info.st_mode); !refusal.empty())
        throw TFileTypeError(refusal);
    size_ = static_cast<uint64_t>(info.st_size);
    modified_ = info.st_mtim;
}

std::size_t TFileReader::Read(char* out, std::size_t count) {
    const std::size_t given = ReadFile(out, count);
    // In a later reading the piece is compared before its bytes are handed back. In the first
    // reading, with fingerprints kept, it is recorded, including a short piece at the end of the
    // file.
    if (later_)
        RequireFirstPiece(out, count, given);
    else if (keep_)
        first_.push_back({position_, count, given, Fingerprint(out, given)});
    position_ += given;
    return given;
}

std::size_t TFileReader::ReadFile(char* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(file_.Get(), out + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FailWithSystemError("cannot read the file", errno);
        // Zero bytes means the end of the file, and the count given then falls short of count.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    done_ += done;
    if (Hook())
        Hook()(path_, done_);
    return done;
}

void TFileReader::Rewind() {
    Seek(0);
}

void TFileReader::Seek(uint64_t offset) {
    if (::lseek(file_.Get(), static_cast<off_t>(offset), SEEK_SET) < 0)
        FailWithSystemError("cannot read the file", errno);
    position_ = offset;
    // Only a seek after pieces were recorded starts a later reading; a seek before any read keeps
    // the first reading going.
    if (!first_.empty()) {
        later_ = true;
        next_ = 0;
    }
}

void TFileReader::RequireFirstPiece(const char* bytes, std::size_t asked, std::size_t given) {
    // The same reader asks for the same pieces as long as it is given the same bytes.
    const bool same = next_ < first_.size() && first_[next_].offset == position_ &&
                      first_[next_].asked == asked && first_[next_].given == given &&
                      first_[next_].fingerprint == Fingerprint(bytes, given);
    if (!same)
        throw TFileTypeError("the file changed while it was loaded: its content is no longer "
                             "what was checked; nothing was loaded");
    ++next_;
}

void TFileReader::RequireUnchanged() const {
    const struct stat info = StatusOf(file_.Get());
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size != size_)
        throw TFileTypeError("the file changed while it was loaded: it had " +
                             std::to_string(size_) + " bytes when it was opened and has " +
                             std::to_string(size) + " now; nothing was loaded");
    if (info.st_mtim.tv_sec != modified_.tv_sec || info.st_mtim.tv_nsec != modified_.tv_nsec)
        throw TFileTypeError("the file changed while it was loaded: it was written to after it "
                             "was opened; nothing was loaded");
}

} // namespace zuv::filetype

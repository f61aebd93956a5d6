#include "platform/TFileSave.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/ExtendedAttributes.h"
#include "platform/Paths.h"
#include "platform/TSaveError.h"

namespace zuv::platform {

namespace {

constexpr size_t ZeroBlock = 64 * 1024;
constexpr uint64_t WritebackStep = 8 << 20;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why the effective user may not write the file (a read-only file system, no permission), as
// opening it for writing would check; 0 when they may.
int WriteRefusal(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Gives the new file the owner, extended attributes (the access control list among them) and
// mode of the file at path, so that the save gives nobody a right they did not have; false when
// one of them cannot be kept (the person may write a file that is not theirs).
bool TakeOver(int fd, const std::string& path, const struct stat& existing) {
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
        ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        return false;
    // The mode last: a change of owner clears the setuid and setgid bits.
    return CopyExtendedAttributes(path, fd) && ::fchmod(fd, existing.st_mode & 07777) == 0;
}

} // namespace

std::string SaveTarget(const std::string& path) {
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        throw TSaveError("cannot create the file", errno);
    // What the system would answer for such a name says little of what is wrong with it.
    if (target->ends_with('/'))
        throw TSaveError("cannot create the file: a file name cannot end in \"/\"");
    return *target;
}

TFileSave::TFileSave(const std::string& path)
    : signals_({SIGPIPE, SIGXFSZ}), target_(SaveTarget(path)) {
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0)
        existing_ = info;
    else if (errno != ENOENT)
        throw TSaveError("cannot create the file", errno);
    if (Regular())
        OpenRegular();
    else
        OpenStream();
}

TFileSave::~TFileSave() {
    // Old content that cannot be put back stays kept, for the next start to name.
    if (!committed_ && kept_ && direct_->IsOpen() && kept_->PutBack(direct_->Get()))
        kept_->Drop();
}

bool TFileSave::Regular() const {
    return !existing_ || S_ISREG(existing_->st_mode);
}

int TFileSave::Output() const {
    return temporary_ ? temporary_->Get() : direct_->Get();
}

void TFileSave::OpenRegular() {
    // A file the person may not write stays as it is, as it would when written in place.
    if (const int refusal = existing_ ? WriteRefusal(target_) : 0; refusal != 0)
        throw TSaveError("cannot create the file", refusal);
    if (!existing_ || existing_->st_nlink == 1) {
        auto temporary = std::make_unique<TSaveTemporary>(FolderOf(target_));
        const int error = errno;
        if (temporary->Get() >= 0 &&
            (!existing_ || TakeOver(temporary->Get(), target_, *existing_))) {
            temporary_ = std::move(temporary);
            return;
        }
        if (!existing_)
            throw TSaveError("cannot create the file", error);
    }
    OpenInPlace();
}

void TFileSave::OpenInPlace() {
    direct_ =
        std::make_unique<FileDescriptor>(::open(target_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (!direct_->IsOpen())
        throw TSaveError("cannot create the file", errno);
    // Two saves writing one file at once would mix their content; the other one is not waited
    // for, since a save holds the program's only thread for as long as it takes.
    if (!TryLockExclusive(direct_->Get()) && errno == EWOULDBLOCK)
        throw TSaveError("cannot write the file: another save of it is under way");
    kept_ = std::make_unique<TKeptContent>(direct_->Get(), target_);
    if (::ftruncate(direct_->Get(), 0) != 0 || ::lseek(direct_->Get(), 0, SEEK_SET) != 0)
        throw TSaveError("cannot write the file", errno);
}

void TFileSave::OpenStream() {
    // Without waiting for a reader of a pipe or the carrier of a serial line.
    direct_ = std::make_unique<FileDescriptor>(
        ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!direct_->IsOpen() && errno == ENXIO && S_ISFIFO(existing_->st_mode))
        throw TSaveError("cannot write the file: nobody reads the pipe");
    if (!direct_->IsOpen())
        throw TSaveError("cannot create the file", errno);
    // The writes then wait for a slow reader as any write to it would.
    const int flags = ::fcntl(direct_->Get(), F_GETFL);
    if (flags < 0 || ::fcntl(direct_->Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw TSaveError("cannot write the file", errno);
}

void TFileSave::Write(std::string_view bytes) {
    if (const int error = WriteFully(Output(), bytes); error != 0)
        throw TSaveError("cannot write the file", error);
    written_ += bytes.size();
    // The disk starts on what is written while the rest is made, so that the flush at the end
    // waits only for the last part.
    if (Regular() && written_ - started_ >= WritebackStep) {
        ::sync_file_range(Output(), static_cast<off_t>(started_),
                          static_cast<off_t>(written_ - started_), SYNC_FILE_RANGE_WRITE);
        started_ = written_;
    }
}

void TFileSave::WriteZeros(uint64_t count) {
    if (Regular()) {
        if (::lseek(Output(), static_cast<off_t>(count), SEEK_CUR) < 0)
            throw TSaveError("cannot write the file", errno);
        written_ += count;
        return;
    }
    static const char zeros[ZeroBlock] = {};
    for (; count > 0; count -= std::min<uint64_t>(count, ZeroBlock))
        Write(std::string_view(zeros, std::min<uint64_t>(count, ZeroBlock)));
}

void TFileSave::Commit() {
    const int fd = Output();
    if (Regular()) {
        // The file ends where the content does, also when zeros are its last bytes.
        if (::ftruncate(fd, static_cast<off_t>(written_)) != 0)
            throw TSaveError("cannot write the file", errno);
        // Writing took the setuid and setgid bits and the file capabilities from the new file.
        if (temporary_ && existing_ && !TakeOver(fd, target_, *existing_))
            throw TSaveError("cannot keep the rights of the file", errno);
        if (::fsync(fd) != 0)
            throw TSaveError("cannot write the file", errno);
    } else if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        // Pipes and terminals have nothing to flush.
        throw TSaveError("cannot write the file", errno);
    }
    if (temporary_) {
        if (const int error = temporary_->PlaceAt(target_, existing_.has_value()); error != 0)
            throw TSaveError("cannot replace the file", error);
        committed_ = true;
        FlushFolder(FolderOf(target_));
        RemoveLeftTemporaries(FolderOf(target_));
        return;
    }
    if (!direct_->Close())
        throw TSaveError("cannot write the file", errno);
    committed_ = true;
    if (kept_)
        kept_->Drop();
}

} // namespace zuv::platform

#include "platform/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "platform/Paths.h"
#include "platform/TFileSave.h"
#include "platform/TSaveError.h"

namespace zuv::platform {

namespace fs = std::filesystem;

namespace {

// Why a file that is not regular is not read or written as one.
TSaveError NotRegular(const std::string& what, mode_t mode) {
    if (S_ISDIR(mode))
        return TSaveError(what, EISDIR);
    return TSaveError(what + ": it is not a regular file");
}

// Left as it is, without a message: a file this process may not write, and one without any write
// permission, which is how its owner locks it against changes.
bool Locked(const std::string& path, const struct stat& existing) {
    return (existing.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

// Held while the object lives: the folder's lock, which every update of a file in it takes.
// Where the folder cannot be opened or locked, the update goes on without.
class FolderLock {
public:
    explicit FolderLock(const std::string& file)
        : folder_(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (folder_.IsOpen())
            LockExclusive(folder_.Get());
    }

private:
    static std::string FolderOf(const std::string& file) {
        const fs::path path(file);
        return path.has_parent_path() ? path.parent_path().string() : ".";
    }

    FileDescriptor folder_;
};

// The bytes of the regular file at path; nothing when there is no file. A file that is there and
// cannot be read whole raises TSaveError saying why.
std::optional<std::string> ReadPresentFile(const std::string& path) {
    // Without blocking: a named pipe is refused below like any file that is not regular.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen() && errno == ENOENT)
        return std::nullopt;
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0)
        throw TSaveError("cannot read the file", errno);
    if (!S_ISREG(info.st_mode))
        throw NotRegular("cannot read the file", info.st_mode);
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n == 0)
            return bytes;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw TSaveError("cannot read the file", errno);
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    try {
        return ReadPresentFile(path);
    } catch (const TSaveError&) {
        return std::nullopt;
    }
}

bool ReplaceWholeFile(const std::string& path, const std::string& bytes) {
    const std::string target = SaveTarget(path);
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            throw NotRegular("cannot write the file", existing.st_mode);
        if (Locked(target, existing))
            return false;
    }
    TFileSave save(target);
    save.Write(bytes);
    save.Commit();
    return true;
}

bool UpdateWholeFile(const std::string& path,
                     const std::function<std::string(const std::optional<std::string>&)>& update) {
    const std::string target = SaveTarget(path);
    const FolderLock lock(target);
    // A file that is there but cannot be read is never written: all that it holds would be lost.
    return ReplaceWholeFile(target, update(ReadPresentFile(target)));
}

} // namespace zuv::platform

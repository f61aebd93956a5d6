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

// A session file without any write permission is locked against changes by its owner.
bool MayReplace(const std::string& path, const struct stat& existing) {
    return S_ISREG(existing.st_mode) && (existing.st_mode & 0222) != 0 &&
           ::access(path.c_str(), W_OK) == 0;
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

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Without blocking: a named pipe is refused below like any file that is not regular.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n == 0)
            return bytes;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

bool ReplaceWholeFile(const std::string& path, const std::string& bytes) {
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        return false;
    struct stat existing {};
    if (::lstat(target->c_str(), &existing) == 0 && !MayReplace(*target, existing))
        return false;
    try {
        TFileSave save(*target);
        save.Write(bytes);
        save.Commit();
        return true;
    } catch (const TSaveError&) {
        return false;
    }
}

bool UpdateWholeFile(const std::string& path,
                     const std::function<std::string(const std::optional<std::string>&)>& update) {
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        return false;
    const FolderLock lock(*target);
    return ReplaceWholeFile(path, update(ReadWholeFile(*target)));
}

} // namespace zuv::platform

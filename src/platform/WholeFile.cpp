#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"

namespace zuv::platform {

namespace fs = std::filesystem;

namespace {

constexpr int MaxLinkHops = 40;
constexpr int MaxNameAttempts = 100;
constexpr size_t RandomPartLength = 6;
const std::string TemporarySuffix = ".tmp";

// The file that a chain of symbolic links leads to (relative targets count from the link's
// folder); nothing for a chain that does not end.
std::optional<std::string> FollowLinks(std::string path) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = target.is_absolute() ? target.string()
                                    : (fs::path(path).parent_path() / target).string();
    }
    return std::nullopt;
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// O_EXCL keeps every name unique; the random part only makes a second try rare, also between
// instances started at the same moment. Seeded from the process and the clock, which cannot fail.
std::string RandomPart() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 generator(
        (uint64_t{static_cast<uint32_t>(::getpid())} << 32) ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string part;
    for (size_t i = 0; i < RandomPartLength; ++i)
        part += letters[pick(generator)];
    return part;
}

// Temporary files of base are named base + "." + six letters or digits + ".tmp".
bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".";
    if (name.size() != prefix.size() + RandomPartLength + TemporarySuffix.size() ||
        !name.starts_with(prefix) || !name.ends_with(TemporarySuffix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(TemporarySuffix.size()),
                       IsAsciiLetterOrDigit);
}

// True when path still names the regular file that fd holds open.
bool StillNames(const std::string& path, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           S_ISREG(named.st_mode) && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Where the file system has no locks, the save goes on without.
void LockExclusive(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

bool MayReplace(const std::string& path, const struct stat& existing) {
    return S_ISREG(existing.st_mode) && (existing.st_mode & 0222) != 0 &&
           ::access(path.c_str(), W_OK) == 0;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

struct Temporary {
    std::string path;
    FileDescriptor file;
};

// A new file beside target that stays locked while it is open, so that a save running in
// another instance never loses its temporary file to the clean-up below.
std::optional<Temporary> MakeTemporary(const std::string& target) {
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        std::string path = target + "." + RandomPart() + TemporarySuffix;
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return std::nullopt;
        Temporary temporary{std::move(path), FileDescriptor(fd)};
        LockExclusive(fd);
        // A clean-up may have taken the file between its making and the lock: make another.
        if (StillNames(temporary.path, fd))
            return temporary;
    }
    return std::nullopt;
}

// Removes a temporary file that no running save holds.
void RemoveIfUnused(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.IsOpen() && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 &&
        StillNames(path, file.Get()))
        ::unlink(path.c_str());
}

void RemoveStaleTemporaries(const std::string& target) {
    const fs::path file(target);
    const std::string base = file.filename().string();
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsTemporaryOf(it->path().filename().string(), base))
            RemoveIfUnused(it->path().string());
    }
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
    const bool exists = ::lstat(target->c_str(), &existing) == 0;
    if (exists && !MayReplace(*target, existing))
        return false;
    std::optional<Temporary> temporary = MakeTemporary(*target);
    if (!temporary)
        return false;
    const int fd = temporary->file.Get();
    const bool replaced =
        WriteAll(fd, bytes) && (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) &&
        ::fsync(fd) == 0 && ::rename(temporary->path.c_str(), target->c_str()) == 0;
    if (!replaced)
        ::unlink(temporary->path.c_str());
    // The lock goes only now, after the rename.
    temporary->file.Close();
    if (replaced)
        RemoveStaleTemporaries(*target);
    return replaced;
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

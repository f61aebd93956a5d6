#pragma once
// An open file descriptor, closed when the object goes, and what the writers of files do with
// one.
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zuv::platform {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Closes now; false when closing reports an error (a write that did not reach the file).
    bool Close();

private:
    int fd_ = -1;
};

// Writes all the bytes, as often as the file takes only a part; 0, or the error code.
int WriteFully(int fd, std::string_view bytes);

// A new file without a name in the temporary folder, open for reading and writing; where the
// file system cannot make one, a named file unlinked at once. -1 on failure.
int OpenUnnamedTemporary();
// The temporary folder: $TMPDIR when it is set and not empty, else /tmp.
std::string TemporaryFolder();

// Waits for the exclusive lock of the open file. Where the file system has no locks, the caller
// goes on without.
void LockExclusive(int fd);
// Takes the exclusive lock of the open file without waiting; false when it cannot, errno
// EWOULDBLOCK when another open file holds it.
bool TryLockExclusive(int fd);

// A new file at path (it must not exist yet), open with `flags` and held locked. -1 on failure,
// errno EEXIST also when another process removed the name before the lock was taken.
FileDescriptor CreateLocked(const std::string& path, int flags, mode_t mode);

// True when path still names the regular file that fd holds open.
bool StillNames(const std::string& path, int fd);

// Flushes the folder's names to the disk, so that a new or removed name survives a power cut; a
// folder that cannot be flushed is no fault.
void FlushFolder(const std::string& folder);

} // namespace zuv::platform

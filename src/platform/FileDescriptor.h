#pragma once
// An open file descriptor, closed when the object goes.
#include <string_view>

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

// A new file without a name in the temporary folder ($TMPDIR, else /tmp), open for reading and
// writing; where the file system cannot make one, a named file unlinked at once. -1 on failure.
int OpenUnnamedTemporary();

// Waits for the exclusive lock of the open file. Where the file system has no locks, the caller
// goes on without.
void LockExclusive(int fd);

} // namespace zuv::platform

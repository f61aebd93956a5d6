#pragma once
// An open file of the operating system, closed when it goes.
namespace zuv::filetype {

class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor();
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a late write error is still reported.
    int Close();

private:
    int fd_;
};

// Raises TFileTypeError: `what` followed by the system's text for `error`.
[[noreturn]] void FailWithSystemError(const char* what, int error);

} // namespace zuv::filetype

#include "support/NonRegularFiles.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zuv::test {

namespace {

void MakePipe(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo " + path + ": " + std::strerror(errno));
}

int MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path)
        throw std::runtime_error("no socket at " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind " + path + ": " + std::strerror(errno));
    return fd;
}

} // namespace

NonRegularFiles::NonRegularFiles(const TempDir& dir) : unwritten_(dir.File("unwritten.hex")) {
    MakePipe(unwritten_);
    const std::string written = dir.File("written.hex");
    MakePipe(written);
    // Held for reading and writing, which does not wait: the pipe has its writer.
    writer_ = ::open(written.c_str(), O_RDWR | O_CLOEXEC);
    const std::string socket = dir.File("socket.hex");
    socket_ = MakeSocket(socket);
    const std::string folder = dir.File("folder.hex");
    ::mkdir(folder.c_str(), 0700);
    files_ = {{unwritten_, "a named pipe"},
              {written, "a named pipe"},
              {socket, "a socket"},
              {folder, "a directory"},
              {"/dev/zero", "a character device"}};
    watch_ = std::thread([this] { Watch(); });
}

NonRegularFiles::~NonRegularFiles() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    watch_.join();
    ::close(writer_);
    ::close(socket_);
}

// A reader that waits in open for a writer is there to be found: a writer that does not wait
// finds it, and lets it go on.
void NonRegularFiles::Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, std::chrono::seconds(3), [this] { return stopping_; })) {
        const int fd = ::open(unwritten_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            stuck_ = true;
            ::close(fd);
        }
    }
}

} // namespace zuv::test

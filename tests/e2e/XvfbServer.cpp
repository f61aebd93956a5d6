/*
 * Starts Xvfb and learns which display it took. The server is run with "-displayfd 3" and given a
 * pipe's write end, and the display number it writes there is read back a byte at a time, up to
 * the line break.
 */
#include "e2e/XvfbServer.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace zuv::test {

namespace {

// The server writes its display number and a line break once it takes connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    pollfd ready{fd, POLLIN, 0};
    // Each byte waits at most 30 seconds. A timeout, an error or end of file ends the loop with
    // what was read so far, so a silent server gives an empty number.
    while (poll(&ready, 1, 30000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number;
}

class Pipe {
public:
    Pipe() {
        if (pipe2(fds_, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe for Xvfb");
    }
    ~Pipe() {
        CloseWriteEnd();
        close(fds_[0]);
    }
    int ReadEnd() const { return fds_[0]; }
    int WriteEnd() const { return fds_[1]; }
    void CloseWriteEnd() {
        if (fds_[1] >= 0)
            close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2]{-1, -1};
};

} // namespace

XvfbServer::XvfbServer(const std::string& screen) {
    Pipe pipe;
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "3",
                                                                      "-screen", "0", screen,
                                                                      "-nolisten", "tcp"},
                                             std::map<std::string, std::string>{}, pipe.WriteEnd());
    // The parent's copy of the write end is closed first; otherwise the read end would never see
    // end of file if Xvfb exits.
    pipe.CloseWriteEnd();
    const std::string number = ReadDisplayNumber(pipe.ReadEnd());
    if (number.empty())
        throw std::runtime_error("Xvfb started but named no display");
    display_ = ":" + number;
}

} // namespace zuv::test

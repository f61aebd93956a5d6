#pragma once
// Work run in a child process, as another instance of the program or another user would run
// it, so that a blocking call or a signal ends the child, not the test. Header only.
#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"
#include "support/FileRights.h"

namespace zuv::test {

// Reads what the descriptor holds until it ends or would wait; -1 reads nothing.
inline void Drain(int fd, std::string& into) {
    char chunk[4096];
    ssize_t got = 0;
    while (fd >= 0 && (got = ::read(fd, chunk, sizeof chunk)) > 0)
        into.append(chunk, static_cast<size_t>(got));
}

// A child process that runs `body` and hands the parent what it returns, through `said`.
struct Child {
    pid_t pid;
    platform::FileDescriptor said;
};

inline Child StartChild(const std::function<std::string()>& body) {
    int report[2];
    EXPECT_EQ(::pipe(report), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        const std::string said = body();
        const ssize_t put = ::write(report[1], said.data(), said.size());
        ::_exit(put == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(report[1]);
    return {pid, platform::FileDescriptor(report[0])};
}

// What `body` returns in a child process, once the child has ended; a child that did not end
// well says how it ended after that.
inline std::string InChild(const std::function<std::string()>& body) {
    Child child = StartChild(body);
    std::string said;
    Drain(child.said.Get(), said);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return status == 0 ? said
                       : said + "(the child ended with status " + std::to_string(status) + ")";
}

// Makes the calling child another user: root may read and write any file, the person not.
inline void BecomeUser(uid_t user = Nobody) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
                             ::setresuid(user, user, user) != 0))
        ::_exit(2);
}

} // namespace zuv::test

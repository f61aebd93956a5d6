/*
 * Starts a program for a test with posix_spawnp and then waits for it or kills it. The child gets
 * the test's environment with the given changes merged in, and optionally a descriptor as its fd
 * 3. pid_ is -1 whenever no unreaped child is held. Wait and Kill both reap the child and reset
 * pid_, so the destructor's Kill only acts on a child that is still running.
 */
#include "e2e/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zuv::test {

namespace {

// Every inherited entry whose name is in changes is dropped. Only non-empty values are added back,
// so an empty value removes the variable.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        if (!changes.contains(line.substr(0, line.find('='))))
            merged.push_back(line);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty())
            merged.push_back(name + "=" + value);
    }
    return merged;
}

// The pointers point into the strings in texts, so texts must outlive them and stay unchanged. The
// trailing nullptr ends the argv or envp array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment,
                           std::optional<int> passedFd) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = MergedEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (passedFd)
        posix_spawn_file_actions_adddup2(&actions, *passedFd, 3);
    // The vectors from Pointers are temporaries that live until the end of this full expression,
    // which covers the call. posix_spawnp returns its error number instead of setting errno.
    const int error = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                                   Pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(error));
}

std::string ChildProcess::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        // Empty PATH entries are skipped rather than taken as the current directory.
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

ChildProcess::~ChildProcess() {
    Kill();
}

std::optional<int> ChildProcess::Wait(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        // A result of 0 means the child is still running. EINTR retries; any other error gives up
        // without an exit code.
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            pid_ = -1;
            if (done > 0 && WIFEXITED(status))
                return WEXITSTATUS(status);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return std::nullopt;
        }
        // The child is polled every 50 ms until it ends or the deadline passes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

void ChildProcess::Kill() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    // Reaping here leaves no zombie behind.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace zuv::test
